// The services row and the cover strip: slots, the worked snap and fling numbers, taps, the
// collapsed focused mode and the entries built for a node.

#include <gtest/gtest.h>

#include "widgets/carousels/CarouselFixture.h"
#include "widgets/carousels/HorizontalCarousel.h"

namespace ostrel {
namespace {

using json = nlohmann::json;
using Motion = CarouselBase::Motion;

class HorizontalCarouselTest : public test::CarouselFixture {
protected:
  // T 0, pitch 100, five entries, entry 2 selected: the strip rests at -100.
  std::shared_ptr<HorizontalCarousel> row(json extra = json::object()) {
    json options = {{"width", 1280}, {"height", 200}, {"nextElementOffset", 100}};
    options.update(extra);
    auto made = carousel<HorizontalCarousel>(options);
    fill(*made, 5);
    made->moveToItem(2, Motion::Immediate);
    delegate->calls.clear();
    return made;
  }
  static float stripX(const HorizontalCarousel& c) { return c.stripPosition().x; }
};

TEST_F(HorizontalCarouselTest, SlowReleasesSnapToTheWorkedSlots) {
  struct Case {
    float releasedAt;
    int selection;
    float target;
    double seconds;
  };
  const Case cases[] = {
      {-120, 3, -200, 0.25},  // 20 px left, above 15% of the pitch: one entry on
      {-110, 2, -100, 0.25},  // 10 px, under 15%: back
      {-160, 3, -200, 0.25},  // past half a pitch: the nearest
      {-70, 1, 0, 0.25},      // 30 px right: one entry back
      {10, 1, 0, 0.05},       // beyond the first slot: clamped, quickly
      {-450, 5, -400, 0.05},  // beyond the last
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.releasedAt);
    auto strip = row();
    drag(*strip, DIR_HORIZONTAL, {500, 50}, {c.releasedAt + 100, 0}, {}, host);
    EXPECT_EQ(strip->selectedItemIndex, c.selection);
    EXPECT_FALSE(strip->isMoving) << "a snap does not count as moving";
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"start", "will " + std::to_string(c.selection)}));
    advance(c.seconds * 0.6);
    if (c.target != c.releasedAt) {
      EXPECT_NE(stripX(*strip), c.target) << "still under way";
    }
    advance(c.seconds * 0.5);
    EXPECT_FLOAT_EQ(stripX(*strip), c.target);
    EXPECT_EQ(delegate->calls.back(), "changed " + std::to_string(c.selection));
    EXPECT_EQ(strip->itemAt(c.selection)->state(), FOCUSED_STATE);
    strip->destroy();
  }
}

TEST_F(HorizontalCarouselTest, FlingsGoOnToTheNextSlotUnlessTheyPassedOneByATenthOfThePitch) {
  struct Case {
    int from;
    double distance;
    int selection;
    float target;
  };
  const Case cases[] = {
      {2, -130, 4, -300},  // x1 -230
      {2, -105, 3, -200},  // x1 -205: 0.05 pitch past slot 2, settles back on it
      {4, 150, 2, -100},   // x1 -150
      {2, 120, 1, 0},      // x1 20
      {2, -320, 5, -400},  // x1 -420
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    auto strip = row({{"moveSpeed", 1}});
    strip->moveToItem(c.from, Motion::Immediate);
    delegate->calls.clear();
    drag(*strip, DIR_HORIZONTAL, {500, 50}, {0, 0}, {c.distance, 0}, host);
    EXPECT_EQ(strip->selectedItemIndex, c.selection);
    EXPECT_TRUE(strip->isMoving);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"start", "end", "will " + std::to_string(c.selection)}));
    advance(0.26);
    advance(0.01);
    EXPECT_FLOAT_EQ(stripX(*strip), c.target);
    EXPECT_FALSE(strip->isMoving);
    EXPECT_EQ(delegate->calls.back(), "changed " + std::to_string(c.selection));
    strip->destroy();
  }
}

TEST_F(HorizontalCarouselTest, TheVelocityRuleAndTheFlingThreshold) {
  struct Case {
    double vx;
    bool flings;
  };
  // moveSpeed 15: 10 gives 150; 1.9 counts as nothing; -2 gives -30. With moveSpeed 1, 24.9 snaps.
  for (const auto& c : {Case{10, true}, Case{1.9, false}, Case{-2, true}}) {
    auto strip = row();
    drag(*strip, DIR_HORIZONTAL, {500, 50}, {0, 0}, {c.vx, 40}, host);
    EXPECT_EQ(strip->isMoving, c.flings) << c.vx;
    strip->destroy();
  }
  for (const auto& c : {Case{24.9, false}, Case{25, true}}) {
    auto strip = row({{"moveSpeed", 1}});
    drag(*strip, DIR_HORIZONTAL, {500, 50}, {0, 0}, {c.vx, 0}, host);
    EXPECT_EQ(strip->isMoving, c.flings) << c.vx;
    strip->destroy();
  }
}

TEST_F(HorizontalCarouselTest, DragsFollowTheFingerAlongTheRowOnlyAndCrossDragsPassBelow) {
  auto strip = row();
  EXPECT_EQ(strip->handleTouch({TouchKind::DragStart, 500, 50, 1, DIR_VERTICAL}), TouchAnswer::Decline);
  EXPECT_TRUE(delegate->calls.empty());
  strip->handleTouch({TouchKind::DragStart, 0, 0, 1, DIR_HORIZONTAL});
  strip->handleTouch({TouchKind::Drag, 100, 40, 1, DIR_HORIZONTAL});
  EXPECT_EQ(strip->stripPosition(), (Vec2{0, 0}));
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"start"}));
}

TEST_F(HorizontalCarouselTest, TapsSelectOrClickAndMovesReportInTheirOrder) {
  auto strip = row();
  std::vector<int> clicked;
  strip->onClickCallback = [&](int index) { clicked.push_back(index); };

  // Entry 2 rests at x 0: a tap on it clicks and the strip stays.
  EXPECT_EQ(strip->handleTouch({TouchKind::Tap, 50, 50, 1}), TouchAnswer::Take);
  EXPECT_EQ(clicked, std::vector<int>{2});
  EXPECT_FLOAT_EQ(stripX(*strip), -100);
  // Below the band: offered further.
  EXPECT_EQ(strip->handleTouch({TouchKind::Tap, 50, 150, 1}), TouchAnswer::Decline);
  // Past the last entry, inside the band: taken, nothing happens.
  EXPECT_EQ(strip->handleTouch({TouchKind::Tap, 900, 50, 1}), TouchAnswer::Take);
  EXPECT_TRUE(delegate->calls.empty());

  // Entry 4 stands at x 200: an animated move, the selection changing only when it ends.
  EXPECT_EQ(strip->handleTouch({TouchKind::Tap, 250, 50, 1}), TouchAnswer::Take);
  EXPECT_TRUE(strip->isMoving);
  EXPECT_EQ(strip->selectedItemIndex, 2);
  strip->moveToItem(1);  // refused while moving
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"will 4"}));
  advance(0.26);
  EXPECT_FALSE(strip->isMoving);
  EXPECT_EQ(strip->selectedItemIndex, 4);
  EXPECT_FLOAT_EQ(stripX(*strip), -300);
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"will 4", "changed 4"}));

  // An immediate move reports the settled index first.
  delegate->calls.clear();
  strip->moveToItem(3, Motion::Immediate);
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"changed 3", "will 3"}));

  // Without moving on selection the strip stays and the selection is new at once.
  strip->shouldMoveWhenSelected = false;
  strip->moveToItem(5);
  EXPECT_FALSE(strip->isMoving);
  EXPECT_EQ(strip->selectedItemIndex, 5);
  EXPECT_FLOAT_EQ(stripX(*strip), -200);
}

TEST_F(HorizontalCarouselTest, TheCollapsedFocusedModeAndTheDelegatesSayOverLeavingIt) {
  auto strip = row();
  strip->setState(FOCUSED_STATE);
  EXPECT_TRUE(strip->isMoving);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(strip->itemAt(i)->hidden(), i != 2) << i;
  EXPECT_EQ(strip->itemAt(2)->state(), FOCUSED_STATE);
  advance(0.26);
  EXPECT_FALSE(strip->isMoving);
  EXPECT_FLOAT_EQ(stripX(*strip), -160);
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"entered"}));

  // Moves are refused; a slow drag does nothing; a fling means back.
  strip->moveToItem(4);
  EXPECT_EQ(strip->selectedItemIndex, 2);
  auto back = std::make_shared<test::BackCounter>();
  AppController::addEventListener(EventKey::Back, back);
  drag(*strip, DIR_HORIZONTAL, {500, 50}, {-80, 0}, {}, host);
  drag(*strip, DIR_HORIZONTAL, {500, 50}, {-80, 0}, {-10, 0}, host);
  EXPECT_EQ(back->count, 1);
  EXPECT_FLOAT_EQ(stripX(*strip), -160);
  EXPECT_EQ(strip->selectedItemIndex, 2);

  // The default delegate keeps it collapsed.
  strip->setState(ACTIVE_STATE);
  EXPECT_EQ(strip->state(), FOCUSED_STATE);

  // One that answers yes lets it slide back.
  auto yes = std::make_shared<test::AnsweringDelegate>(true);
  strip->setDelegate(yes);
  strip->setState(ACTIVE_STATE);
  EXPECT_EQ(yes->asked, 1);
  EXPECT_EQ(strip->state(), ACTIVE_STATE);
  EXPECT_TRUE(strip->isMoving);
  advance(0.26);
  EXPECT_FLOAT_EQ(stripX(*strip), -100);
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(strip->itemAt(i)->hidden()) << i;
  EXPECT_EQ(yes->calls, (std::vector<std::string>{"exited 1"}));
}

TEST_F(HorizontalCarouselTest, WhoMayTakeAFocusedCarouselOutOfFocus) {
  struct Case {
    const char* who;
    std::shared_ptr<CarouselDelegate> delegate;
    int after;
  };
  const Case cases[] = {
      {"a delegate that keeps the default", std::make_shared<test::NoteDelegate>(), FOCUSED_STATE},
      {"a delegate of the kind that lets go", std::make_shared<test::NoteDelegate>(CarouselDelegate::FocusExit::Free),
       ACTIVE_STATE},
      {"one answering no", std::make_shared<test::AnsweringDelegate>(false), FOCUSED_STATE},
      {"no delegate", nullptr, ACTIVE_STATE},
  };
  for (const auto& c : cases) {
    auto strip = row();
    strip->setDelegate(c.delegate);
    strip->setState(INACTIVE_STATE);
    strip->setState(FOCUSED_STATE);
    advance(0.3);
    strip->setState(ACTIVE_STATE);
    EXPECT_EQ(strip->state(), c.after) << c.who;
    EXPECT_EQ(strip->isMoving, c.after == ACTIVE_STATE) << c.who << ": the slide back runs only when allowed";
    strip->destroy();
  }
}

TEST_F(HorizontalCarouselTest, EntriesComeFromTheDelegateForPositionsPastTheLast) {
  auto strip = carousel<HorizontalCarousel>({{"width", 1280}, {"height", 200}, {"nextElementOffset", 100}});
  auto node = TreeNode::create(
      nullptr, json{{"children", json::array({json{{"id", 1}}, json{{"id", 2}}, json{{"id", 3}}, json{{"id", 4}}})}});
  strip->setDataSource(node);
  EXPECT_EQ(node->listeners().size(), 1u);
  strip->setDataSource(node);
  EXPECT_EQ(node->listeners().size(), 1u) << "bound once";

  strip->itemsChanged({0, 2});
  EXPECT_EQ(delegate->asked, (std::vector<int>{1, 2}));
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"changed 1", "will 1"}));
  strip->itemsChanged({0, 2});
  strip->itemsChanged({1, 3});
  EXPECT_EQ(delegate->asked, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(strip->itemsCount(), 4);
  EXPECT_FLOAT_EQ(strip->itemAt(2)->rootProp()->location().x, 100);

  // Removing the last entry moves to the new last one at once; the others keep their slots.
  strip->removeItem(strip->itemAt(4));
  EXPECT_EQ(strip->selectedItemIndex, 3);
  strip->removeItem(strip->itemAt(1), true);
  EXPECT_EQ(strip->itemAt(1)->index, 1);
  EXPECT_EQ(strip->itemAt(2)->index, 2);
  EXPECT_FLOAT_EQ(strip->itemAt(2)->rootProp()->location().x, 100);

  // The last one of all leaves nothing selected and tells nobody.
  delegate->calls.clear();
  strip->removeItem(strip->itemAt(2));
  strip->removeItem(strip->itemAt(1));
  EXPECT_EQ(strip->selectedItemIndex, 0);
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"changed 1", "will 1"}));

  auto other = TreeNode::create(nullptr, json::object());
  strip->setDataSource(other);
  EXPECT_EQ(node->listeners().size(), 0u);
  EXPECT_EQ(strip->itemsCount(), 0);
  EXPECT_EQ(strip->selectedItemIndex, 1);
  strip->destroy();
  EXPECT_EQ(other->listeners().size(), 0u);
}

TEST_F(HorizontalCarouselTest, AnEmptyRowTakesADragAndTellsNobodyAnIndex) {
  auto strip = carousel<HorizontalCarousel>({{"width", 1280}, {"height", 200}, {"nextElementOffset", 100}});
  drag(*strip, DIR_HORIZONTAL, {500, 50}, {-70, 0}, {}, host);
  drag(*strip, DIR_HORIZONTAL, {500, 50}, {-70, 0}, {-20, 0}, host);
  advance(0.3);
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"start", "start"}));
  EXPECT_EQ(strip->stripPosition(), (Vec2{0, 0}));
}

TEST_F(HorizontalCarouselTest, ANewLayoutKeepsTheSelectedSlot) {
  auto strip = row();
  strip->moveToItem(3, Motion::Immediate);
  delegate->calls.clear();
  strip->updateDimensions();
  EXPECT_FLOAT_EQ(stripX(*strip), -200);
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"changed 3", "will 3"}));
}

}  // namespace
}  // namespace ostrel
