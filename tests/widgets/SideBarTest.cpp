/*
 * Opens a side bar as an overlay window and checks how it scrolls, widens, closes and cleans up.
 * The fixture's open() creates a wrapper with one bar; the tests fill its levels with buttons,
 * then send touches and move the clock. Closing takes effect at once for visibility and the
 * overlay list, but the wrapper is destroyed only once the clock moves, so a test advances it
 * before looking for what is gone. The close callback adds to a counter in the fixture, which
 * shows how often a close was reported.
 */
#include "widgets/SideBar.h"

#include <gtest/gtest.h>

#include "widgets/AppWidgetFixture.h"
#include "widgets/Button.h"
#include "widgets/SideBarWrapper.h"

namespace ostrel::test {
namespace {

// A bar of 300 x 200 at the right edge, from y 300; levels fill it; items 40 high, 10 apart.
class SideBarTest : public AppWidgetFixture {
protected:
  SideBarTest() {
    // Aligned right and centred on a screen of 1280 x 800, the bar covers x 980 to 1280 and y 300
    // to 500. The touch points in the tests depend on this.
    layout("SideBarWrapper", R"({"klass":"SideBarWrapper","layout":{"width":"100%","height":"100%"},
      "children":[{"klass":"SideBar","exposeAs":"sideBar",
        "layout":{"width":300,"height":200,"alignX":"right","alignY":"center"}}]})");
    layout("ButtonsSet", R"({"klass":"ButtonsSet","layout":{"width":"100%","height":"100%","gap":10}})");
    layout("Widget/SideBarSeparator", R"({"klass":"Widget","layout":{"width":1,"height":"100%"}})");
  }

  SideBarWrapperPtr open() {
    return SideBarWrapper::open(std::nullopt, Record(), [this] { ++closed; });
  }
  std::vector<WidgetPtr> buttons(int count, double height = 40) {
    std::vector<WidgetPtr> out;
    for (int i = 0; i < count; ++i) out.push_back(make<Button>({{"width", "90%"}, {"height", height}}));
    return out;
  }
  // The index must be below levelsCount(), and the level must really be a ButtonsSet, since the
  // cast does not check it.
  static ButtonsSet& level(const SideBarWrapper& wrapper, std::size_t index = 0) {
    return static_cast<ButtonsSet&>(*wrapper.sideBar()->levels()[index]);
  }
  bool listed(const SideBarWrapperPtr& wrapper) const {
    const auto& overlays = AppController::getOverlayWindows();
    return std::find(overlays.begin(), overlays.end(), wrapper) != overlays.end();
  }
  // The way is cut into four even moves, so a drag from 450 to 350 passes 425, 400 and 375 before
  // it ends.
  void drag(float x, float fromY, float toY) {
    touch(TouchPhase::Down, x, fromY);
    for (int step = 1; step <= 4; ++step) touch(TouchPhase::Move, x, fromY + (toY - fromY) * step / 4);
    touch(TouchPhase::Up, x, toY);
  }

  int closed = 0;
};

TEST_F(SideBarTest, AShortLevelIsCentredAndStaysPutALongOneStartsAtTheTopAndScrollsItsOverflow) {
  auto wrapper = open();
  ASSERT_TRUE(wrapper);
  wrapper->setButtonsList(buttons(3));
  // Three items take 3 * 40 + 2 * 10 = 140 of the 200, and half of the 60 left over is the offset.
  EXPECT_DOUBLE_EQ(*level(*wrapper).items().front()->offsetY, 30);
  advance(1.1);
  drag(1100, 450, 350);
  advance(0.3);
  EXPECT_FLOAT_EQ(level(*wrapper).transform()->location().y, 0) << "nothing to scroll";

  wrapper->clearButtonsList();
  // Entries of another height take the level's pitch.
  auto six = buttons(1);
  // These five ask for 60 but are brought to the 40 of the first. Six then take 6 * 40 + 5 * 10 =
  // 290, which is 90 more than the level's 200.
  for (auto& other : buttons(5, 60)) six.push_back(other);
  wrapper->setButtonsList(six);
  EXPECT_DOUBLE_EQ(*level(*wrapper).items().front()->offsetY, 0);
  for (const auto& item : level(*wrapper).items()) EXPECT_DOUBLE_EQ(*item->height, 40);
  advance(0.5);  // the level is still easing back to the top: a drag takes over
  // Pulls up by 200 pixels, more than the 90 there are to scroll, so the level has to settle at
  // its limit.
  drag(1100, 450, 250);
  advance(1.1);
  EXPECT_FLOAT_EQ(level(*wrapper).transform()->location().y, -90) << "six items overflow by 90 pixels";
}

TEST_F(SideBarTest, AFurtherLevelWidensTheBarToTheLeftAndPoppingItNarrowsItAgain) {
  auto wrapper = open();
  wrapper->setButtonsList(buttons(2));
  const auto bar = wrapper->sideBar();
  EXPECT_DOUBLE_EQ(*bar->offsetX, 980);
  ASSERT_TRUE(wrapper->pushSideBarLevel(loader.loadFromJson("ButtonsSet")));
  wrapper->setButtonsList(buttons(2));
  // A second column adds 300 while the right edge stays at 1280: 1280 - 600 = 680.
  EXPECT_DOUBLE_EQ(*bar->offsetX, 680);
  EXPECT_DOUBLE_EQ(*bar->width, 600);
  EXPECT_DOUBLE_EQ(level(*wrapper, 1).rootProp()->worldLocation().x, 980) << "the new column at the right";
  EXPECT_DOUBLE_EQ(*level(*wrapper, 1).width, 300);
  EXPECT_DOUBLE_EQ(level(*wrapper, 0).rootProp()->worldLocation().x, 680);

  ASSERT_TRUE(wrapper->pushSideBarLevel(loader.loadFromJson("ButtonsSet")));
  EXPECT_FALSE(wrapper->pushSideBarLevel(loader.loadFromJson("ButtonsSet"))) << "three columns at most";
  wrapper->popSideBarLevel();
  wrapper->popSideBarLevel();
  // The refused level was not counted: two pops from three leave one.
  EXPECT_EQ(wrapper->levelsCount(), 1u);
  EXPECT_DOUBLE_EQ(*bar->offsetX, 980);
  EXPECT_DOUBLE_EQ(*bar->width, 300);
}

TEST_F(SideBarTest, ItClosesOnceByATapOutsideTheBackKeyOrItsOwner) {
  enum class Way { TapOutside, BackKey, Owner };
  for (const auto way : {Way::TapOutside, Way::BackKey, Way::Owner}) {
    closed = 0;
    auto wrapper = open();
    wrapper->setButtonsList(buttons(2));
    EXPECT_TRUE(wrapper->visible());
    // Two buttons take 90 and start 55 down the bar, at y 355, so 310 hits the bar but no button.
    tap(1100, 310);  // on the bar, between and above the buttons
    EXPECT_TRUE(wrapper->visible());

    if (way == Way::TapOutside) tap(100, 100);
    if (way == Way::BackKey) {
      EXPECT_TRUE(AppController::onBackButtonPressed());
    }
    if (way == Way::Owner) {
      EXPECT_TRUE(wrapper->close());
    }
    EXPECT_FALSE(wrapper->visible());
    EXPECT_FALSE(listed(wrapper));
    // A further close returns false and does not run the callback again, so an owner may call it
    // without knowing whether a tap came first.
    EXPECT_FALSE(wrapper->close());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(wrapper->destroyed()) << "the handler that closed it may still use it";
    advance(0.02);
    EXPECT_TRUE(wrapper->destroyed());
  }
  EXPECT_FALSE(AppController::onBackButtonPressed()) << "no bar left: the key goes to the screen";
}

// The wrapper lets a down beside the bar through to the screen below, whose button shows the press;
// the tap is the wrapper's and closes the bar, and the button goes back to its look as the finger lifts.
TEST_F(SideBarTest, ADownBesideTheBarReachesTheScreenAndItsTapOnlyClosesTheBar) {
  // Hung in the fixture's window, it lies below the overlay. It covers y 50 to 150, around the
  // touch at 100.
  const auto below = make<Button>({{"width", 200}, {"height", 100}, {"offsetY", 50}});
  below->attachTo(*window);
  int clicks = 0;
  below->onClickCallback = [&](Button&) { ++clicks; };
  const auto wrapper = open();
  wrapper->setButtonsList(buttons(2));
  touch(TouchPhase::Down, 100, 100);
  EXPECT_EQ(below->state(), FOCUSED_STATE);
  touch(TouchPhase::Up, 100, 100);
  EXPECT_FALSE(wrapper->visible());
  EXPECT_EQ(clicks, 0);
  advance(0.02);
  EXPECT_EQ(below->state(), ACTIVE_STATE);
}

TEST_F(SideBarTest, OpeningAndClosingLeavesNoWidgetBehind) {
  const auto before = Widget::liveCount();
  for (int i = 0; i < 20; ++i) {
    auto wrapper = open();
    wrapper->setButtonsList(buttons(3));
    wrapper->pushSideBarLevel(loader.loadFromJson("ButtonsSet"));
    wrapper->setButtonsList(buttons(2));
    // With two levels the bar reaches left to 680, so this point is still outside it.
    tap(100, 100);
    // Without this step the last wrapper would still await its destruction and be counted.
    advance(0.02);
  }
  EXPECT_EQ(Widget::liveCount(), before);
}

}  // namespace
}  // namespace ostrel::test
