/*
 * Presses the back key with different things in front and checks who gets it. The fixture opens a
 * top bar and a menu, then registers a listener that stands for the screen. Side bars and that
 * listener write to the shared `noted` list, so its order tells who was asked, while the result of
 * `onBackButtonPressed` tells whether the press was used up.
 */
#include <gtest/gtest.h>

#include "app/ClosesOnBack.h"
#include "app/ScreenFixture.h"

namespace ostrel::test {
namespace {

// A side bar: the back key closes it while it shows.
class SideBarWindow : public NoteWindow, public ClosesOnBack {
public:
  // The note is written before the removal, and the removal's own result becomes the answer to the
  // key.
  bool closeOnBack() override {
    noted.push_back(name + " closed");
    return AppController::removeOverlayWindow(this);
  }
};

// Notes the press even when `handles` is false, so being asked and having handled it can be told
// apart.
class BackListener : public EventListener, public BackEvent::Handler {
public:
  bool onBack(const SenderArgs&) override {
    noted.push_back("screen back");
    return handles;
  }
  bool handles = true;
};

class BackKeyTest : public ScreenFixture {
protected:
  BackKeyTest() {
    // The class and its layout must both be in place before `sideBar` asks for a window by that
    // name.
    loader.registerClass<SideBarWindow>("SideBarWindow");
    package.files["layouts/tablet/SideBarWindow.json"] = R"({"klass":"SideBarWindow","layout":{}})";
    overlay("topbar");
    open("menu");
    at(1);
    AppController::addEventListener(EventKey::Back, screen);
  }
  std::shared_ptr<SideBarWindow> sideBar(const std::string& name) {
    WindowContext context{nullptr, std::string("SideBarWindow"), nlohmann::json{{"name", name}}};
    // The cast is unchecked: it relies on the name being registered for this very class.
    return std::static_pointer_cast<SideBarWindow>(AppController::addOverlayWindow(context));
  }
  std::shared_ptr<BackListener> screen = std::make_shared<BackListener>();
};

TEST_F(BackKeyTest, PopUpFirstThenTheTopmostSideBarThenTheScreen) {
  auto lower = sideBar("lower");
  auto upper = sideBar("upper");
  PopUpDescription description;
  AppController::onEvent<DisplayPopUpEvent>(description);
  ASSERT_TRUE(AppController::getActivePopUp());

  // Four presses leave three notes: the first hides the pop-up silently, the next two close
  // `upper` and then `lower`, and the last reaches the listener.
  EXPECT_TRUE(AppController::onBackButtonPressed());
  EXPECT_FALSE(AppController::getActivePopUp());
  EXPECT_TRUE(AppController::onBackButtonPressed());
  EXPECT_TRUE(AppController::onBackButtonPressed());
  EXPECT_TRUE(AppController::onBackButtonPressed());
  // The pop-up is hidden without its cancel callback, which belongs to a tap outside it.
  EXPECT_EQ(noted, (std::vector<std::string>{"upper closed", "lower closed", "screen back"}));

  screen->handles = false;
  EXPECT_FALSE(AppController::onBackButtonPressed()) << "nobody went back: the platform has the key";
}

TEST_F(BackKeyTest, AnOverlayThatStaysAboveASideBarLeavesTheKeyToTheScreen) {
  auto lower = sideBar("lower");
  overlay("bar");  // as the remote-control bar, which the back key does not close
  EXPECT_TRUE(AppController::onBackButtonPressed());
  EXPECT_EQ(noted, (std::vector<std::string>{"screen back"})) << "the side bar under the bar is not in front";
  // The top bar, `lower` and `bar` are all still there, so the press closed none of them.
  EXPECT_EQ(AppController::getOverlayWindows().size(), 3u);
}

TEST_F(BackKeyTest, APopUpThatCannotBeCancelledKeepsTheKey) {
  PopUpDescription description;
  description.isCancellable = false;
  AppController::onEvent<DisplayPopUpEvent>(description);
  // The press counts as handled although nothing closes; otherwise it would go on to the screen
  // behind the pop-up.
  EXPECT_TRUE(AppController::onBackButtonPressed());
  EXPECT_TRUE(AppController::getActivePopUp());
  EXPECT_TRUE(noted.empty());
}

TEST_F(BackKeyTest, TheKeyboardTakesOnePressAndHidingItFreesTheNext) {
  AppController::setKeyboardVisible(true);
  EXPECT_TRUE(AppController::onBackButtonPressed());
  EXPECT_TRUE(noted.empty()) << "that press only closed the keyboard";
  EXPECT_TRUE(AppController::onBackButtonPressed());
  EXPECT_EQ(noted, (std::vector<std::string>{"screen back"}));

  // Cleared so that the single note below can come only from the press after `hideKeyboard`, which
  // no longer has a keyboard to close.
  noted.clear();
  AppController::setKeyboardVisible(true);
  AppController::hideKeyboard();
  EXPECT_TRUE(AppController::onBackButtonPressed());
  EXPECT_EQ(noted, (std::vector<std::string>{"screen back"}));
}

}  // namespace
}  // namespace ostrel::test
