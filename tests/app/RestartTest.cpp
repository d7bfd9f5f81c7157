/*
 * Restarts the application from inside a touch handler and checks that the old login is gone and
 * the new one works. The tap reaches `EndingWindow`, which calls `restartApp`; controllers and
 * listeners are cleared, and the `startScreens` hook opens the next top bar and login screen.
 */
#include <gtest/gtest.h>

#include "app/ScreenFixture.h"

namespace ostrel::test {
namespace {

// A screen whose tap ends the whole login from inside its own handler.
class EndingWindow : public NoteWindow {
protected:
  // The window still has to return its answer after the restart has dropped it, so it must stay
  // alive until then.
  std::optional<TouchAnswer> onTouchTap(const GestureEvent&) override {
    noted.push_back(name + " ends the login");
    AppController::restartApp();
    return TouchAnswer::Take;
  }
};

class Staying : public EventListener, public BackEvent::Handler {
public:
  static constexpr std::string_view kClassName = "Staying";
  bool onBack(const SenderArgs&) override { return true; }
  void clear() override { noted.push_back("controller cleared"); }
};

class RestartTest : public ScreenFixture {
protected:
  RestartTest() {
    loader.registerClass<EndingWindow>("EndingWindow");
    package.files["layouts/tablet/EndingWindow.json"] = R"({"klass":"EndingWindow","layout":{"name":"menu"}})";
    app.controllers().registerClass<Staying>();
    app.setHooks({.startScreens = [this](const std::function<void()>&) {
      overlay("topbar");
      open("login");
    }});
  }
};

TEST_F(RestartTest, ATapThatEndsTheLoginLeavesNothingOfItBehind) {
  overlay("topbar");
  WindowContext context{nullptr, std::string("EndingWindow"), nlohmann::json::object()};
  auto menu = AppController::changeWindow(context).window;
  ASSERT_TRUE(menu);
  // The controller is made by this request, giving the restart both an instance and a bus entry to
  // remove.
  AppController::addEventListener(EventKey::Back, AppController::getController<Staying>());
  AppController::onEvent<LoadingStartedEvent>();
  at(1);
  AppController::onEvent<LoadingFinishedEvent>();
  // The test's own pointer would otherwise keep the old screen alive and spoil the count below.
  menu.reset();
  const auto liveBefore = Widget::liveCount();

  tap();
  at(2);
  // Compares only the last two notes, since the touch may have left others before them.
  const std::vector<std::string> tail(noted.end() - 2, noted.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"menu ends the login", "controller cleared"}));
  EXPECT_EQ(app.controllers().size(), 0u);
  EXPECT_EQ(app.bus().size(), 0u);
  ASSERT_EQ(AppController::getOverlayWindows().size(), 1u) << "only the new top bar";
  EXPECT_EQ(nameOf(AppController::getActiveWindow()), "login");
  EXPECT_LE(Widget::liveCount(), liveBefore) << "the old screens, overlay and loading overlay are gone";
  noted.clear();
  tap();
  EXPECT_NE(std::find(noted.begin(), noted.end(), "login tap"), noted.end()) << "the next login takes touches";
}

}  // namespace
}  // namespace ostrel::test
