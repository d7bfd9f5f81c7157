// What every carousel shares: entries and their numbering, focus among them, the node binding, the
// state images of an entry and their cache references.

#include <gtest/gtest.h>

#include "helpers/Log.h"
#include "widgets/carousels/CarouselFixture.h"
#include "widgets/carousels/HorizontalCarousel.h"

namespace ostrel {
namespace {

using json = nlohmann::json;

// Drives a HorizontalCarousel in a window together with entries made by hand, and checks the
// behaviour that does not depend on the layout. Tests build a strip with row(), add entries, then
// change state on the strip or on one entry and read back numbering, focus, textures and cache
// counts. Package images are there at once, while remote ones wait in http.pending until the test
// answers them, which lets it choose what happens to the entry before the answer arrives.
class CarouselItemTest : public test::CarouselFixture {
protected:
  CarouselItemTest() {
    package.files["img/a.png"] = "a";
    package.files["img/b.png"] = "b";
    package.files["img/none.png"] = "n";
  }
  // The offset of 100 equals the width of the entries that fill() makes, so they stand edge to
  // edge.
  std::shared_ptr<HorizontalCarousel> row() {
    return carousel<HorizontalCarousel>({{"width", 1280}, {"height", 200}, {"nextElementOffset", 100}});
  }
};

TEST_F(CarouselItemTest, ANewCarouselAndItsEntries) {
  auto strip = make<HorizontalCarousel>({});
  EXPECT_EQ(strip->state(), ACTIVE_STATE);
  EXPECT_EQ(strip->selectedItemIndex, 0);
  EXPECT_EQ(strip->itemsCount(), 0);
  EXPECT_EQ(strip->getInputCtx().getProps().size(), 1u);
  EXPECT_EQ(strip->focusOffset, 60);
  EXPECT_EQ(strip->moveSpeed, 15);
  // clear() puts the selection at 1 even with no entries, whereas a new or detached carousel
  // reports 0.
  strip->clear();
  EXPECT_EQ(strip->selectedItemIndex, 1);

  auto attached = row();
  fill(*attached, 3);
  // The selection stands on entry 3 when entry 1 goes, and the two that remain must close up to 1
  // and 2, because itemAt() and index both count from 1.
  attached->moveToItem(3, CarouselBase::Motion::Immediate);
  attached->removeItem(attached->itemAt(1));
  ASSERT_EQ(attached->itemsCount(), 2);
  EXPECT_EQ(attached->itemAt(1)->index, 1);
  EXPECT_EQ(attached->itemAt(2)->index, 2);
  attached->removeItem(make<CarouselItem>({}));  // not held: nothing happens
  EXPECT_EQ(attached->itemsCount(), 2);
  attached->detach();
  EXPECT_EQ(attached->selectedItemIndex, 0);
}

TEST_F(CarouselItemTest, FocusMovesBetweenEntriesOnlyOnAnActiveCarouselAndForAnEntryItHolds) {
  auto strip = row();
  fill(*strip, 2);
  strip->focusItemWithIndex(1);
  strip->focusItemWithIndex(2);
  EXPECT_EQ(strip->itemAt(1)->state(), ACTIVE_STATE);
  EXPECT_EQ(strip->itemAt(2)->state(), FOCUSED_STATE);
  // Numbering starts at 1, so 0 is as much outside as -1 and 10, and a refused index must not take
  // the focus from entry 2.
  for (int index : {-1, 0, 10}) strip->focusItemWithIndex(index);
  EXPECT_EQ(strip->itemAt(2)->state(), FOCUSED_STATE);
  // setItemsState() reaches the entries directly, so the second call also takes the focus off
  // entry 2.
  strip->setItemsState(FOCUSED_STATE);
  strip->setItemsState(ACTIVE_STATE);
  EXPECT_EQ(strip->itemAt(2)->state(), ACTIVE_STATE);
  // The strip hands its inactive state down to its entries, and the focus request after it is
  // refused, which leaves entry 1 inactive.
  strip->setState(INACTIVE_STATE);
  strip->focusItemWithIndex(1);
  EXPECT_EQ(strip->itemAt(1)->state(), INACTIVE_STATE);
}

TEST_F(CarouselItemTest, AnEntryHangsOnlyFromACarouselAndFollowsItsStrip) {
  std::vector<std::string> errors;
  // The sink writes into a local vector by reference, so it must not outlive this test.
  const auto previous = Log::setSink([&](Log::Level, std::string_view line) { errors.emplace_back(line); });
  auto item = make<CarouselItem>({{"width", 100}, {"height", 100}});
  auto plain = make<Widget>({{"width", 300}, {"height", 300}});
  plain->attachTo(*window);
  item->attachTo(*plain);
  // The old sink goes back before the checks, since a failing ASSERT returns early and would leave
  // the log writing into a dead vector.
  Log::setSink(previous);
  EXPECT_FALSE(item->parent());
  EXPECT_TRUE(item->attrLinks().empty());
  ASSERT_EQ(errors.size(), 1u);

  auto strip = row();
  strip->addItem(item);
  // The entry's location is linked to the strip's transform, so moving the strip carries the entry
  // along; detaching has to cut that link and reset the location.
  EXPECT_EQ(item->rootProp()->linked(Link::Location), strip->transform);
  item->detach();
  EXPECT_FALSE(item->parent());
  EXPECT_EQ(item->rootProp()->location(), (Vec2{0, 0}));
  EXPECT_FALSE(item->rootProp()->linked(Link::Location));
}

TEST_F(CarouselItemTest, StateImagesLoadWhenFirstNeededAndGiveTheirReferencesBack) {
  auto strip = row();
  auto item = make<CarouselItem>(
      {{"width", 100}, {"height", 100}, {"activeTexture", "img/a.png"}, {"focusedTexture", "img/b.png"}});
  // Creating the entry does not fetch the focused image; only the first change to that state does.
  EXPECT_FALSE(resources.refCount("img/b.png"));
  strip->addItem(item);
  item->setState(ACTIVE_STATE);
  EXPECT_EQ(item->rootProp()->texture(), texture("img/a.png"));
  // Focus is entered twice, so a fetch on each change would show as a count of 2 below.
  item->setState(FOCUSED_STATE);
  item->setState(ACTIVE_STATE);
  item->setState(FOCUSED_STATE);
  EXPECT_EQ(item->rootProp()->texture(), texture("img/b.png"));
  EXPECT_EQ(resources.refCount("img/b.png"), 1) << "fetched once for the entry's life";
  // The inactive state has no image: the current one stays.
  item->setState(INACTIVE_STATE);
  EXPECT_EQ(item->rootProp()->texture(), texture("img/b.png"));
  // Removal returns the references of both images, not just that of the one on show.
  strip->removeItem(item);
  EXPECT_EQ(resources.refCount("img/a.png"), 0);
  EXPECT_EQ(resources.refCount("img/b.png"), 0);
}

TEST_F(CarouselItemTest, ARemoteImageThatArrivesLateIsNotShownAndItsReferenceGoesBack) {
  auto strip = row();
  auto item = make<CarouselItem>({{"width", 100},
                                  {"height", 100},
                                  {"defaultTexture", "img/none.png"},
                                  {"focusedTexture", "https://img.example/cover.png"}});
  strip->addItem(item);
  item->setState(FOCUSED_STATE);
  ASSERT_EQ(http.pending.size(), 1u);
  // The entry leaves while its download is still open, so the answer finds it without a root prop
  // and must return the reference instead of setting a texture.
  strip->removeItem(item);
  http.pending.front().done({200, "png"});
  EXPECT_FALSE(item->rootProp());
  EXPECT_EQ(resources.refCount("https://img.example/cover.png"), 0);

  // A failed download shows the entry's default image.
  auto second = make<CarouselItem>({{"width", 100},
                                    {"height", 100},
                                    {"defaultTexture", "img/none.png"},
                                    {"focusedTexture", "https://img.example/missing.png"}});
  strip->addItem(second);
  second->setState(FOCUSED_STATE);
  // back() is the newest request, the one that focusing the second entry has just made.
  http.pending.back().done({404, ""});
  EXPECT_EQ(second->rootProp()->texture(), texture("img/none.png"));
}

TEST_F(CarouselItemTest, ADestroyedCarouselLetsGoOfItsNodeAndItsEntries) {
  auto strip = row();
  fill(*strip, 2);
  // Holding the entry here keeps it alive after the strip lets go, so its destroyed flag can still
  // be read.
  const auto first = strip->itemAt(1);
  auto node = TreeNode::create(nullptr, json::object());
  strip->setDataSource(node);
  // Filling again after the node is bound makes destroy() meet both a listener to remove and
  // entries to drop.
  fill(*strip, 2);
  strip->destroy();
  // A second destroy() must do no harm.
  strip->destroy();
  EXPECT_TRUE(node->listeners().empty());
  EXPECT_EQ(strip->itemsCount(), 0);
  EXPECT_TRUE(first->destroyed());
  EXPECT_FALSE(strip->getDelegate());
}

}  // namespace
}  // namespace ostrel
