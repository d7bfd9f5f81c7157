#include "app/WindowStack.h"

#include <gtest/gtest.h>

#include "app/ScreenFixture.h"
#include "ui/Effects.h"

namespace ostrel::test {
namespace {

class WindowStackTest : public ScreenFixture {
protected:
  // The top bar, then screens A and B, each cross-fade run to its end.
  void openTopBarAndTwoScreens() {
    topBar = overlay("topbar");
    a = open("A");
    at(1);
    b = open("B");
    at(2);
    known = {topBar, a, b};
  }
  bool drawn(const WindowPtr& window) const {
    const auto& layers = engine.layers();
    return std::find(layers.begin(), layers.end(), window->layer()) != layers.end();
  }
  static const std::vector<WindowPtr>& stack() { return AppController::windowStack().windows(); }
  static float alpha(const WindowPtr& window) { return window->rootProp()->color().a; }

  std::shared_ptr<NoteWindow> topBar, a, b;
};

TEST_F(WindowStackTest, ChangingTwiceStacksBothAndRoutesTheNewestUnderTheOverlays) {
  openTopBarAndTwoScreens();
  EXPECT_EQ(stack(), (std::vector<WindowPtr>{a, b}));
  EXPECT_EQ(inputOrder(), "B topbar");
  EXPECT_EQ(layerOrder(), "B topbar") << "A's layer left when its fade ended";
  EXPECT_EQ(AppController::getActiveWindow(), b);
  EXPECT_EQ(b->activations, 1);

  // The stored window is reused and not stacked twice.
  WindowContext again{a, std::nullopt, {}};
  ASSERT_TRUE(AppController::changeWindow(again));
  EXPECT_EQ(stack(), (std::vector<WindowPtr>{a, b}));
  EXPECT_EQ(AppController::getActiveWindow(), a);
}

TEST_F(WindowStackTest, AChangeDuringACrossFadeIsRefusedVisiblyAndWorksAfterIt) {
  a = open("A");
  at(1);
  b = open("B");
  at(1.25);
  auto context = screen("C");
  const auto refused = AppController::changeWindow(context);
  EXPECT_TRUE(refused.refused()) << "the caller can tell it to try again";
  EXPECT_FALSE(context.window);
  EXPECT_EQ(AppController::getActiveWindow(), b);
  at(1.5);
  EXPECT_TRUE(AppController::changeWindow(context).shown());
  EXPECT_EQ(AppController::getActiveWindow(), context.window);

  at(3);
  WindowContext unknown{nullptr, std::string("NoSuchWindow"), {}};
  EXPECT_EQ(AppController::changeWindow(unknown).status, WindowChange::Status::Failed);
  WindowContext empty;
  EXPECT_EQ(AppController::changeWindow(empty).status, WindowChange::Status::Failed);
  EXPECT_EQ(stack().size(), 3u);
}

TEST_F(WindowStackTest, RemovingTheTopScreenActivatesTheOneBelow) {
  openTopBarAndTwoScreens();
  EXPECT_EQ(AppController::removeWindow(b), b);
  EXPECT_EQ(AppController::getActiveWindow(), a);
  EXPECT_EQ(a->activations, 2);
  EXPECT_EQ(inputOrder(), "A topbar");
  EXPECT_FALSE(b->destroyed());
  at(3);
  EXPECT_EQ(layerOrder(), "A topbar");
  EXPECT_EQ(alpha(a), 1);
  EXPECT_EQ(stack(), (std::vector<WindowPtr>{a}));
  EXPECT_FALSE(AppController::removeWindow(b)) << "no longer on the stack";
}

TEST_F(WindowStackTest, RemovingDuringACrossFadeStillDrawsTheWindowBelow) {
  topBar = overlay("topbar");
  a = open("A");
  at(1);
  b = open("B");
  known = {topBar, a, b};
  at(1.2);  // back within the fade
  EXPECT_EQ(AppController::removeWindow(b), b);
  EXPECT_EQ(inputOrder(), "A topbar");
  at(3);
  EXPECT_TRUE(drawn(a)) << "the fade that was to take A's layer away was cut short";
  EXPECT_FALSE(drawn(b));
  EXPECT_EQ(alpha(a), 1);
  EXPECT_FALSE(Effects::animating());

  // Likewise while something else holds the flag: the window below is shown at once.
  b = open("B");
  at(4);
  Effects::setAnimating(true);
  AppController::removeWindow(b);
  EXPECT_TRUE(drawn(a));
  EXPECT_FALSE(drawn(b));
  EXPECT_EQ(alpha(a), 1);
}

TEST_F(WindowStackTest, OverlaysAreListedOnceAndTakenAwayAsMeant) {
  openTopBarAndTwoScreens();
  auto sideBar = overlay("sidebar");
  auto remote = overlay("remote");
  known.insert(known.end(), {sideBar, remote});
  WindowContext again{sideBar, std::nullopt, {}};
  AppController::addOverlayWindow(again);
  EXPECT_EQ(AppController::getOverlayWindows(), (std::vector<WindowPtr>{topBar, sideBar, remote}));
  EXPECT_EQ(layerOrder(), "B topbar sidebar remote");
  EXPECT_EQ(inputOrder(), "B topbar sidebar remote") << "in the order of the overlay list, newest asked first";

  EXPECT_TRUE(AppController::removeOverlayWindow(sideBar.get())) << "taken away where it stands";
  EXPECT_EQ(AppController::getOverlayWindows(), (std::vector<WindowPtr>{topBar, remote}));
  EXPECT_EQ(layerOrder(), "B topbar remote");

  AppController::popOverlayWindow();
  AppController::popOverlayWindow();
  EXPECT_EQ(AppController::getOverlayWindows(), (std::vector<WindowPtr>{topBar})) << "the top bar stays";
  EXPECT_EQ(inputOrder(), "B topbar");
  EXPECT_EQ(layerOrder(), "B topbar");
}

TEST_F(WindowStackTest, HistoryGoesBackAndDropsWhatWasAhead) {
  openTopBarAndTwoScreens();
  auto& history = AppController::history();
  history.push({a, std::nullopt, {}});
  history.push({b, std::nullopt, {}});
  ASSERT_TRUE(history.back());
  EXPECT_EQ(AppController::getActiveWindow(), a);
  EXPECT_FALSE(history.back()) << "nothing before the first entry";
  at(3);
  auto c = open("C");
  at(4);
  history.push({c, std::nullopt, {}});
  EXPECT_EQ(stack(), (std::vector<WindowPtr>{a, c})) << "B was ahead and left the stack";
  EXPECT_EQ(history.currentContext()->window, c);
}

}  // namespace
}  // namespace ostrel::test
