// The menu entries: labels that widen the background, icons and their references, labels that an
// inactive list hides, and the search entry's focus and search.

#include <gtest/gtest.h>

#include "ui/LayoutLoader.h"
#include "widgets/EditTextField.h"
#include "widgets/carousels/CarouselButton.h"
#include "widgets/carousels/CarouselFixture.h"
#include "widgets/carousels/CarouselSearchButton.h"
#include "widgets/carousels/TwoLineCarouselButton.h"
#include "widgets/carousels/VerticalCarousel.h"

namespace ostrel {
namespace {

using json = nlohmann::json;

// A keyboard field reduced to what the search entry uses: a tap asks the gate before it focuses.
class LoadingCounter : public EventListener, public LoadingStartedEvent::Handler {
public:
  bool onLoadingStarted(const NoArgs&) override {
    ++count;
    return true;
  }
  int count = 0;
};

class CarouselButtonTest : public test::CarouselFixture {
protected:
  CarouselButtonTest() {
    package.files["img/icon.png"] = "i";
    package.files["img/other.png"] = "o";
    package.files["img/fallback.png"] = "f";
    LayoutLoader::setCurrent(&loader);
  }
  ~CarouselButtonTest() override { LayoutLoader::setCurrent(nullptr); }

  std::shared_ptr<VerticalCarousel> list() {
    return carousel<VerticalCarousel>({{"width", 600}, {"height", 800}, {"nextElementOffset", 100}});
  }
  template <class T>
  std::shared_ptr<T> entryIn(VerticalCarousel& menu, json options, std::string_view text = "") {
    auto entry = make<T>(options);
    if constexpr (std::is_base_of_v<CarouselButton, T>) entry->setText(text);
    menu.addItem(entry);
    entry->updateDimensions();
    return entry;
  }

  LayoutLoader loader{package, "tablet"};
};

TEST_F(CarouselButtonTest, ALabelThatDoesNotFitWidensTheBackgroundInStepsOfTenPixels) {
  struct Case {
    const char* what;
    json options;
    int glyphs;
    double widening;
  };
  // The label box is 80% of 195 px, 156 px; each glyph is 10 px.
  const Case cases[] = {
      {"fits", {{"width", 195}, {"height", 15}}, 15, 0},
      {"24 px short", {{"width", 195}, {"height", 15}}, 18, 30},
      {"kept narrow", {{"width", 195}, {"height", 15}, {"shouldExpand", false}}, 30, 0},
      // A 60% label, 117 px, ends 39 px short of the entry and keeps that margin as it widens.
      {"with a margin", {{"width", 195}, {"height", 15}, {"labelWidth", "60%"}}, 15, 40},
  };
  for (const auto& c : cases) {
    auto menu = list();
    auto entry = entryIn<CarouselButton>(*menu, c.options, std::string(static_cast<std::size_t>(c.glyphs), 'x'));
    EXPECT_EQ(entry->widening(), c.widening) << c.what;
    EXPECT_FLOAT_EQ(entry->rootProp()->scale().x, static_cast<float>((195 + c.widening) / 40)) << c.what;
    menu->destroy();
  }
  // Two lines: the label 15 px short widens by 20, the second line 45 px short by 50; the wider wins.
  auto menu = list();
  auto twoLines = make<TwoLineCarouselButton>({{"width", 195}, {"height", 24}});
  twoLines->setText(std::string(17, 'x'));
  twoLines->setSubText(std::string(20, 'x'));
  menu->addItem(twoLines);
  EXPECT_EQ(twoLines->widening(), 50);
  EXPECT_FLOAT_EQ(twoLines->rootProp()->scale().x, (195.0f + 50) / 40);
}

TEST_F(CarouselButtonTest, InactiveEntriesHideTheirTextsAndShowThemAgain) {
  auto menu = list();
  auto one = entryIn<TwoLineCarouselButton>(*menu, {{"width", 300}, {"height", 40}}, "Recordings");
  auto search = entryIn<CarouselSearchButton>(*menu, {{"width", 300}, {"height", 40}});
  const auto& searchText = search->searchField()->textBox()->rootProp();
  menu->setState(INACTIVE_STATE);
  EXPECT_FALSE(one->textBox()->rootProp()->visible());
  EXPECT_FALSE(one->subTextBox()->rootProp()->visible());
  EXPECT_FALSE(searchText->visible());
  menu->setState(ACTIVE_STATE);
  EXPECT_TRUE(one->textBox()->rootProp()->visible());
  EXPECT_TRUE(one->subTextBox()->rootProp()->visible());
  EXPECT_TRUE(searchText->visible());
}

// Both kinds of entry with an icon lay it and their text out alike: the icon at its pixel offsets and
// size, one step above the background, and the text at the label's offset.
TEST_F(CarouselButtonTest, AnEntryPutsItsIconAndItsTextAtTheirOffsets) {
  const json options = {{"width", 300},         {"height", 80},           {"iconWidth", "10%"},
                        {"iconHeight", "50%"},  {"iconOffsetLeft", "5%"}, {"iconOffsetTop", "25%"},
                        {"labelOffsetX", "20%"}};
  auto menu = list();
  const auto common = entryIn<CarouselButton>(*menu, options, "Films");
  const auto search = entryIn<CarouselSearchButton>(*menu, options);
  const std::pair<CarouselIconItem*, Widget*> entries[] = {{common.get(), common->textBox().get()},
                                                           {search.get(), search->searchField().get()}};
  for (const auto& [entry, text] : entries) {
    SCOPED_TRACE(entry->className());
    const auto corner = entry->rootProp()->worldLocation();
    const auto icon = entry->icon()->worldBounds();
    EXPECT_FLOAT_EQ(icon.x0 - corner.x, 15);
    EXPECT_FLOAT_EQ(icon.y0 - corner.y, 20);
    EXPECT_FLOAT_EQ(icon.width(), 30);
    EXPECT_FLOAT_EQ(icon.height(), 40);
    ASSERT_TRUE(entry->priority);
    EXPECT_EQ(entry->icon()->priority(), *entry->priority + 1);
    EXPECT_FLOAT_EQ(text->rootProp()->worldLocation().x - corner.x, 60);
  }
}

TEST_F(CarouselButtonTest, AnIconStaysUntilUpdatedAndEachRequestGivesItsReferenceBack) {
  auto menu = list();
  auto entry = entryIn<CarouselButton>(*menu, {{"width", 300}, {"height", 40}, {"iconWidth", 30}, {"iconHeight", 30}});
  entry->setIcon("img/icon.png");
  entry->setIcon("img/other.png");
  EXPECT_EQ(entry->icon()->texture(), texture("img/icon.png")) << "setIcon keeps the first icon";
  entry->updateIcon("img/icon.png");
  EXPECT_EQ(resources.refCount("img/icon.png"), 1) << "the same name changes nothing";
  entry->updateIcon("img/other.png");
  EXPECT_EQ(resources.refCount("img/icon.png"), 0);
  EXPECT_EQ(entry->icon()->texture(), texture("img/other.png"));

  // A remote icon that fails: transparent at once, then the fallback.
  auto remote = entryIn<CarouselButton>(*menu, {{"width", 300}, {"height", 40}});
  remote->setIcon("https://img.example/logo.png", "img/fallback.png");
  EXPECT_FALSE(remote->icon()->texture());
  http.pending.back().done({404, ""});
  EXPECT_EQ(remote->icon()->texture(), texture("img/fallback.png"));

  // Two entries with one remote icon: destroying one leaves one reference.
  auto a = entryIn<CarouselButton>(*menu, {{"width", 300}, {"height", 40}});
  auto b = entryIn<CarouselButton>(*menu, {{"width", 300}, {"height", 40}});
  a->setIcon("https://img.example/shared.png");
  b->setIcon("https://img.example/shared.png");
  http.pending.back().done({200, "png"});
  menu->removeItem(a);
  EXPECT_EQ(resources.refCount("https://img.example/shared.png"), 1);

  // One that arrives after its entry has gone is not shown, and its reference is back.
  auto late = entryIn<CarouselButton>(*menu, {{"width", 300}, {"height", 40}});
  late->setIcon("https://img.example/late.png");
  menu->removeItem(late);
  http.pending.back().done({200, "png"});
  EXPECT_EQ(resources.refCount("https://img.example/late.png"), 0);
}

TEST_F(CarouselButtonTest, TheSearchFieldFocusesOnlyOnTheSelectedEntryAndTheDoneKeySearches) {
  auto menu = list();
  fill(*menu, 1);
  auto search = entryIn<CarouselSearchButton>(*menu, {{"width", 300}, {"height", 80}, {"parentServiceId", 7}});
  const auto field = search->searchField();
  TreeNodePtr opened;
  CarouselSearchButton::openSearch = [&](const TreeNodePtr& node) { opened = node; };
  auto loading = std::make_shared<LoadingCounter>();
  AppController::addEventListener(EventKey::LoadingStarted, loading);
  const GestureEvent tap{TouchKind::Tap, 10, 10, 1};

  // Not the selected entry: the field stays unfocused and the tap reaches the list, which scrolls.
  EXPECT_EQ(field->handleTouch(tap), TouchAnswer::Decline);
  EXPECT_FALSE(field->isFocused());
  menu->moveToItem(2, CarouselBase::Motion::Immediate);
  EXPECT_EQ(field->handleTouch(tap), TouchAnswer::Take);
  ASSERT_TRUE(field->isFocused());

  // An empty text only closes the keyboard.
  field->onKeyboardDone();
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(opened);
  EXPECT_EQ(loading->count, 0);

  field->handleTouch(tap);
  field->setText("night ferry", true);
  field->onKeyboardDone();
  EXPECT_EQ(loading->count, 1);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->meta().text("type"), "search");
  EXPECT_EQ(opened->meta().text("search"), "night ferry");
  EXPECT_EQ(opened->meta().number("parentServiceId"), 7);
  EXPECT_FALSE(opened->parent());
  EXPECT_FALSE(field->isFocused()) << "the keyboard goes with the search";
  CarouselSearchButton::openSearch = nullptr;
}

}  // namespace
}  // namespace ostrel
