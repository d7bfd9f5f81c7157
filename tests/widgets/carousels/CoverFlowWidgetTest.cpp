// The cover row: ten slots built once, covers only for the node in view, the first notification,
// taps on shown covers, and the references of covers replaced, cleared or destroyed.

#include <gtest/gtest.h>

#include "widgets/WidgetFixture.h"
#include "widgets/carousels/CoverFlowWidget.h"

namespace ostrel {
namespace {

using json = nlohmann::json;

// Exercises a CoverFlowWidget against category nodes built in memory. Binding a node with
// setDataSource() only prepares the row; the first itemsChanged() after it makes the row request
// covers, and later notices for the same node add nothing. Package images need no request, while
// remote ones wait in http.pending until answerAll() completes them and runs the frames that
// decode them. Cache counts show whether a cover that was replaced, dropped or outrun by a new
// node gave its reference back.
class CoverFlowWidgetTest : public test::WidgetFixture {
protected:
  CoverFlowWidgetTest() { package.files["img/cover.png"] = "c"; }
  std::shared_ptr<CoverFlowWidget> row() {
    // Ten slots of 128 px fill the width of 1280 exactly. With the row attached at y 100, covers
    // of height 192 reach down to y 292, which the tap tests rely on.
    auto made = make<CoverFlowWidget>({{"width", 1280}, {"height", 200}, {"itemWidth", 128}, {"itemHeight", 192}});
    made->attachTo(*window, 0, 100);
    return made;
  }
  // A leaf category whose products have covers at the given addresses.
  static TreeNodePtr category(int id, const std::vector<std::string>& covers, bool leaf = true) {
    json children = json::array();
    for (const auto& url : covers) children.push_back({{"cover_url", url}});
    return TreeNode::create(nullptr, json{{"type", "category"}, {"id", id}, {"leaf", leaf}, {"children", children}});
  }
  void answerAll() {
    // The list is moved out first, so a request made from within a callback lands in http.pending
    // and not in the list being walked.
    auto pending = std::move(http.pending);
    http.pending.clear();
    for (auto& request : pending) request.done({200, "png"});
    // Arrived pictures are decoded in turn, in the frames that follow.
    for (std::size_t i = 0; i < pending.size(); ++i) advance(1.0 / 60);
  }
};

TEST_F(CoverFlowWidgetTest, TenSlotsAreBuiltOnceAndFitTheRow) {
  auto covers = row();
  EXPECT_EQ(covers->itemWidth, 128);
  EXPECT_TRUE(covers->covers().empty());
  EXPECT_EQ(covers->getInputCtx().getProps().size(), 1u);
  covers->setDataSource(category(1, {}));
  // A second node must reuse the slots, which would otherwise number twenty.
  covers->setDataSource(category(2, {}));
  ASSERT_EQ(covers->covers().size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_FALSE(covers->covers()[std::size_t(i)].active);
    EXPECT_FLOAT_EQ(covers->covers()[std::size_t(i)].slot->rootProp()->location().x, 128.0f * float(i));
  }
}

TEST_F(CoverFlowWidgetTest, CoversShowOnlyForTheNodeInViewAndOnlyFromTheFirstNotice) {
  auto covers = row();
  auto first = category(1, {"https://img.example/1.png", "https://img.example/2.png"});
  covers->setDataSource(first);
  // The row is bound to the category with id 1, so covers handed over under "category:9" are
  // dropped before anything is requested.
  covers->addCovers(first->getData(1, 2).nodes, "category:9");
  EXPECT_TRUE(http.pending.empty()) << "another node's id";

  // Calling through the node's own listener list also proves that the row registered itself there.
  first->listeners().listeners().front()->itemsChanged({0, 2});
  EXPECT_EQ(http.pending.size(), 2u);
  covers->itemsChanged({0, 2});
  EXPECT_EQ(http.pending.size(), 2u) << "later notices change nothing";

  // The row moves on before the images arrive: they are not shown and go back to the cache.
  auto second = category(2, {}, false);
  // Binding the second node ends the listening on the first, whose two downloads are still open.
  covers->setDataSource(second);
  EXPECT_TRUE(first->listeners().empty());
  answerAll();
  EXPECT_FALSE(covers->covers()[0].active);
  EXPECT_EQ(resources.refCount("https://img.example/1.png"), 0);
  covers->itemsChanged({0, 2});
  EXPECT_FALSE(covers->dataSourceChanged()) << "a category that is no leaf still ends the first notice";
}

TEST_F(CoverFlowWidgetTest, TapsReachShownCoversOnly) {
  auto covers = row();
  auto node = category(1, {"img/cover.png", "img/cover.png", "img/cover.png"});
  covers->setDataSource(node);
  covers->itemsChanged({0, 3});
  std::vector<int> tapped;
  covers->onClickCallback = [&](int slot) { tapped.push_back(slot); };
  // x 133 lies in the second slot, 128 to 256, and the callback reports it as 2 because it counts
  // slots from 1.
  EXPECT_EQ(covers->handleTouch({TouchKind::Tap, 128 + 5, 150, 1}), TouchAnswer::Take);
  // x 517 falls in the fifth slot, which exists but has no cover, as the node has only three
  // products.
  EXPECT_EQ(covers->handleTouch({TouchKind::Tap, 4 * 128 + 5, 150, 1}), TouchAnswer::Decline);
  // x 1280 is the first pixel past the tenth slot.
  EXPECT_EQ(covers->handleTouch({TouchKind::Tap, 10 * 128, 150, 1}), TouchAnswer::Decline);
  // y 293 is just below the covers' lower edge at 292.
  EXPECT_EQ(covers->handleTouch({TouchKind::Tap, 5, 100 + 193, 1}), TouchAnswer::Decline);
  EXPECT_EQ(tapped, std::vector<int>{2});
}

TEST_F(CoverFlowWidgetTest, ReplacedClearedAndDestroyedCoversGiveTheirReferencesBack) {
  auto covers = row();
  auto node = category(1, {"img/cover.png"});
  covers->setDataSource(node);
  covers->itemsChanged({0, 1});
  EXPECT_EQ(resources.refCount("img/cover.png"), 1);
  // The old cover's reference goes back at once, without waiting for the new picture, whose
  // request is never answered here.
  covers->addCoverWithTexture(nullptr, 1, "https://img.example/new.png");
  EXPECT_EQ(resources.refCount("img/cover.png"), 0) << "the replaced cover";
  // Position 11 is past the tenth slot; a reference kept for it would still show in the count of 0
  // expected at the end.
  covers->addCoverWithTexture(nullptr, 11, "img/cover.png");
  covers->clear();
  EXPECT_FALSE(covers->covers()[0].active);

  covers->setDataSource(category(1, {}));
  auto again = category(1, {"img/cover.png"});
  covers->setDataSource(again);
  // Binding a new node makes the next notice count as a first one again, so the cover is loaded
  // anew and destroy() has a live reference to return.
  covers->itemsChanged({0, 1});
  covers->destroy();
  EXPECT_EQ(resources.refCount("img/cover.png"), 0);
  EXPECT_TRUE(again->listeners().empty()) << "a destroyed row stops listening";
}

}  // namespace
}  // namespace ostrel
