// The menu lists: the gap, immediate and animated moves, the worked snap and fling numbers, taps,
// long holds and entries inserted above the selection.

#include <gtest/gtest.h>

#include "widgets/carousels/CarouselFixture.h"
#include "widgets/carousels/TwoLineCarouselButton.h"
#include "widgets/carousels/VerticalCarousel.h"

namespace ostrel {
namespace {

using json = nlohmann::json;
using Motion = CarouselBase::Motion;

class VerticalCarouselTest : public test::CarouselFixture {
protected:
  std::shared_ptr<VerticalCarousel> list(int count, json extra = json::object()) {
    json options = {{"width", 400}, {"height", 800}, {"nextElementOffset", 100}};
    options.update(extra);
    auto made = carousel<VerticalCarousel>(options);
    fill(*made, count);
    delegate->calls.clear();
    return made;
  }
  // Where entry i starts, relative to the carousel.
  static float top(const VerticalCarousel& c, int i) {
    return c.stripPosition().y + c.itemAt(i)->rootProp()->location().y;
  }
  // Drags the list from rest to strip position `c` and lets go with vertical velocity `vy`.
  void dragTo(VerticalCarousel& c, float y, double vy = 0) {
    drag(c, DIR_VERTICAL, {50, 400}, {0, y - c.stripPosition().y}, {0, vy}, host);
  }
  std::vector<std::string> states(const VerticalCarousel& c) {
    std::vector<std::string> out;
    for (const auto& item : c.items()) out.push_back(item->state() == FOCUSED_STATE ? "F" : "a");
    return out;
  }
};

TEST_F(VerticalCarouselTest, TheGapStaysAtTheRestLineWhileEntriesPassIt) {
  auto menu = list(4, {{"transformOffsetY", 200}, {"gapLength", 40}});
  EXPECT_FLOAT_EQ(top(*menu, 1), 240);
  EXPECT_FLOAT_EQ(top(*menu, 2), 340);
  menu->moveToItem(3, Motion::Immediate);
  EXPECT_FLOAT_EQ(menu->stripPosition().y, -1);
  const float expected[] = {-1, 99, 239, 339};
  for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(top(*menu, i), expected[i - 1]) << i;
  EXPECT_EQ(states(*menu), (std::vector<std::string>{"a", "a", "F", "a"}));
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"will 3"})) << "an immediate move reports no settled index";

  // A percentage gap is of the list's height; without a gap the second entry is one pitch down.
  auto plain = list(2, {{"nextElementOffset", 256}, {"gapLength", "5%"}});
  EXPECT_EQ(plain->gap(), 40);
  auto bare = list(2, {{"nextElementOffset", 256}});
  EXPECT_FLOAT_EQ(bare->itemAt(2)->rootProp()->location().y, 256);
  bare->removeItem(bare->itemAt(2));
  EXPECT_FLOAT_EQ(bare->itemAt(1)->rootProp()->location().y, 0) << "relative to the strip";
}

TEST_F(VerticalCarouselTest, SnapsGoToTheNearestSlotAndClampAtBothEnds) {
  struct Case {
    float releasedAt;
    int selection;
    float target;
  };
  const Case cases[] = {
      {-150, 3, -200},  // half-way goes to the later entry
      {-149, 2, -100},
      {30, 1, 0},  // pulled below the top
      {-950, 10, -900},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.releasedAt);
    auto menu = list(10);
    dragTo(*menu, c.releasedAt);
    EXPECT_EQ(menu->selectedItemIndex, c.selection);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"start", "will " + std::to_string(c.selection)}));
    advance(0.26);
    EXPECT_FLOAT_EQ(menu->stripPosition().y, c.target);
    EXPECT_EQ(delegate->calls.back(), "changed " + std::to_string(c.selection));
    menu->destroy();
  }
}

TEST_F(VerticalCarouselTest, FlingsStopOnASlotAndTheSnapThatFollowsReports) {
  struct Case {
    float from;
    double vy;
    int selection;
    float target;
  };
  const Case cases[] = {
      {0, -5000, 10, -900},   // far past the end: the last entry in view
      {-300, 4000, 1, 0},     // past the top
      {-300, -120, 6, -500},  // from -301: floor(-421 / 100) pitches
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vy);
    auto menu = list(10, {{"moveSpeed", 1}});
    if (c.from != 0) menu->moveToItem(static_cast<int>(-c.from / 100) + 1, Motion::Immediate);
    delegate->calls.clear();
    drag(*menu, DIR_VERTICAL, {50, 400}, {0, 0}, {0, c.vy}, host);
    EXPECT_TRUE(menu->isMoving);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"start"})) << "a fling says nothing when it starts";
    advance(0.26);
    EXPECT_FALSE(menu->isMoving);
    advance(0.26);
    EXPECT_FLOAT_EQ(menu->stripPosition().y, c.target);
    EXPECT_EQ(menu->selectedItemIndex, c.selection);
    EXPECT_EQ(delegate->calls.back(), "changed " + std::to_string(c.selection));
    menu->destroy();
  }
}

TEST_F(VerticalCarouselTest, TheFlingReadsTheVerticalSpeedAndKeepsTheLastEntriesInView) {
  // The default moveSpeed of 15: a vertical speed of 10 flings 150 px, 1.9 is no speed at all, and
  // the sideways speed is never read.
  struct Speed {
    Velocity velocity;
    bool flings;
  };
  for (const auto& c : {Speed{{0, 10}, true}, Speed{{0, 1.9}, false}, Speed{{40, 1.9}, false}}) {
    auto menu = list(10);
    drag(*menu, DIR_VERTICAL, {50, 400}, {0, -120}, c.velocity, host);
    EXPECT_EQ(menu->isMoving, c.flings) << c.velocity.x << ", " << c.velocity.y;
    menu->destroy();
  }

  struct Case {
    const char* what;
    json extra;
    int from;
    float pull;  // the finger's travel, down positive
    double vy;
    int selection;
    float target;
  };
  const Case cases[] = {
      // From -201 pulled 20 px down (a fifth of a pitch) and flung 30 px up: half a pitch more down,
      // so the fling stays on entry 3 where floor(-211 / 100) would have gone on to entry 4.
      {"a short pull down", json::object(), 3, 20, -30, 3, -200},
      {"a pull under a tenth of a pitch", json::object(), 3, 8, -30, 4, -300},
      // The default moveSpeed of 15 makes a speed of 10 a fling of 150 px: from -301 to -451.
      {"the default speed", {{"moveSpeed", 15}}, 4, 0, -10, 6, -500},
      // Three entries in view at the far end: the list stops with entries 8 to 10 showing.
      {"three in view", {{"visibleElements", 3}}, 1, 0, -5000, 10, -700},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json options = {{"moveSpeed", 1}};
    options.update(c.extra);
    auto menu = list(10, options);
    menu->moveToItem(c.from, Motion::Immediate);
    drag(*menu, DIR_VERTICAL, {50, 400}, {0, c.pull}, {0, c.vy}, host);
    advance(0.26);
    advance(0.26);
    EXPECT_FLOAT_EQ(menu->stripPosition().y, c.target);
    EXPECT_EQ(menu->selectedItemIndex, c.selection);
    menu->destroy();
  }
}

TEST_F(VerticalCarouselTest, FocusFollowsTheListWhileItMovesAndMovesReportWhenTheyEnd) {
  auto menu = list(6);
  menu->moveToItem(4);
  EXPECT_TRUE(menu->isMoving);
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"will 4"}));
  advance(0.3);
  EXPECT_FALSE(menu->isMoving);
  EXPECT_EQ(menu->selectedItemIndex, 4);
  EXPECT_EQ(states(*menu), (std::vector<std::string>{"a", "a", "a", "F", "a", "a"}));
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"will 4", "changed 4"}));

  // Without moving on selection: both reports at once, nothing moves.
  delegate->calls.clear();
  menu->shouldMoveWhenSelected = false;
  menu->moveToItem(2);
  EXPECT_FALSE(menu->isMoving);
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"changed 2", "will 2"}));

  // FOCUSED refuses moves.
  menu->setState(FOCUSED_STATE);
  menu->moveToItem(5);
  EXPECT_EQ(menu->selectedItemIndex, 2);
  EXPECT_FALSE(menu->isMoving);
}

TEST_F(VerticalCarouselTest, TapsOnTheGapTheSelectionAnotherEntryAndAnInactiveList) {
  auto menu = list(5, {{"transformOffsetY", 100}, {"gapLength", 50}});
  std::vector<int> clicked;
  for (const auto& item : menu->items()) item->onClickCallback = [&](CarouselItem& it) { clicked.push_back(it.index); };
  menu->moveToItem(3, Motion::Immediate);

  // Inside the gap band (100..150 on screen): entry 1, which scrolls back to the top.
  EXPECT_EQ(menu->handleTouch({TouchKind::Tap, 50, 120, 1}), TouchAnswer::Take);
  advance(0.3);
  EXPECT_EQ(menu->selectedItemIndex, 1);
  // Entry 1 now starts at 150: a tap clicks it.
  EXPECT_EQ(menu->handleTouch({TouchKind::Tap, 50, 180, 1}), TouchAnswer::Take);
  EXPECT_EQ(clicked, std::vector<int>{1});
  // Beside the entries' width: not taken.
  EXPECT_EQ(menu->handleTouch({TouchKind::Tap, 150, 180, 1}), TouchAnswer::Decline);

  // A long hold on another entry is declined, so the release still taps; on the selection it
  // raises the long click.
  EXPECT_EQ(menu->handleTouch({TouchKind::LongHold, 50, 280, std::nullopt}), TouchAnswer::Decline);

  // On an inactive list a tap means back, and nothing moves or clicks.
  auto back = std::make_shared<test::BackCounter>();
  AppController::addEventListener(EventKey::Back, back);
  menu->setState(INACTIVE_STATE);
  EXPECT_EQ(menu->handleTouch({TouchKind::Tap, 50, 280, 1}), TouchAnswer::Take);
  EXPECT_EQ(back->count, 1);
  EXPECT_EQ(clicked, std::vector<int>{1});
  EXPECT_EQ(menu->selectedItemIndex, 1);
}

TEST_F(VerticalCarouselTest, AnEntryInsertedAboveTheSelectionKeepsTheSameEntrySelected) {
  auto menu = list(5);
  menu->moveToItem(3, Motion::Immediate);
  const auto selected = menu->itemAt(3);
  menu->addItemAtIndex(make<CarouselItem>({{"width", 100}, {"height", 100}}), 1);
  EXPECT_EQ(menu->selectedItemIndex, 4);
  EXPECT_EQ(menu->itemAt(4), selected);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(menu->itemAt(i)->index, i);
}

TEST_F(VerticalCarouselTest, EntriesForTheNodeTakeTheirSecondLineAndAnEmptyListTellsNobody) {
  class TwoLineDelegate : public test::NoteDelegate {
  public:
    CarouselItemPtr getItemForIndex(CarouselBase&, int) override {
      return Widget::create<TwoLineCarouselButton>(Record(options));
    }
    json options = {{"width", 300}, {"height", 60}};
  };
  auto twoLines = std::make_shared<TwoLineDelegate>();
  auto menu = carousel<VerticalCarousel>({{"width", 400}, {"height", 800}, {"nextElementOffset", 100}});
  menu->setDelegate(twoLines);
  auto node = TreeNode::create(nullptr, json{{"children", json::array({json{{"subText", "Tuesday 21:00"}}})}});
  menu->setDataSource(node);
  menu->itemsChanged({0, 1});
  ASSERT_EQ(menu->itemsCount(), 1);
  auto entry = std::dynamic_pointer_cast<TwoLineCarouselButton>(menu->itemAt(1));
  EXPECT_EQ(entry->subTextBox()->text(), "Tuesday 21:00");
  EXPECT_EQ(entry->state(), FOCUSED_STATE);

  auto empty = list(0);
  drag(*empty, DIR_VERTICAL, {50, 400}, {0, -120}, {}, host);
  drag(*empty, DIR_VERTICAL, {50, 400}, {0, -120}, {0, -30}, host);
  advance(0.6);
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"start", "start"}));
  EXPECT_FLOAT_EQ(empty->stripPosition().y, 0);
}

}  // namespace
}  // namespace ostrel
