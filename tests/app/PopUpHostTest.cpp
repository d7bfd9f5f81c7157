/*
 * Checks what pop-ups and the loading overlay do to touches, to the order of windows and to the
 * lifetime of both. Tests raise the same events that the application does, move the clock with
 * `at`, and compare `inputOrder` or the touches recorded in `noted`. Times are absolute and the
 * fixture has already moved the clock to 1, so each timer counts from there.
 */
#include "app/PopUpHost.h"

#include <gtest/gtest.h>

#include "app/ScreenFixture.h"

namespace ostrel::test {
namespace {

class PopUpHostTest : public ScreenFixture {
protected:
  PopUpHostTest() {
    topBar = overlay("topbar");
    a = open("A");
    at(1);
    known = {topBar, a};
  }
  // Returns whatever pop-up is active after the event, or null if it is no `NotePopUp`. The
  // pointer added to `known` also keeps the pop-up alive.
  std::shared_ptr<NotePopUp> show(PopUpDescription description = {}) {
    AppController::onEvent<DisplayPopUpEvent>(description);
    auto popUp = std::dynamic_pointer_cast<NotePopUp>(AppController::popUps().activePopUpWindow());
    if (popUp) known.push_back(popUp);
    return popUp;
  }
  // `from` must be the present time, since `at` takes an absolute one: `hold(1)` presses at 1 and
  // releases at 3.
  void hold(double from) {
    input.processEvent({TouchPhase::Down, 0, 640, 400, 1});
    at(from + 2);
    input.processEvent({TouchPhase::Up, 0, 640, 400, 1});
  }

  std::shared_ptr<NoteWindow> topBar, a;
};

TEST_F(PopUpHostTest, APopUpIsAskedFirstWhateverOpensAfterIt) {
  PopUpDescription description;
  description.popUpTitle = "Title";
  description.isCancellable = false;
  auto popUp = show(description);
  ASSERT_TRUE(popUp);
  EXPECT_EQ(popUp->title, "Title");
  EXPECT_FALSE(popUp->cancelable);
  EXPECT_EQ(AppController::getActivePopUp().get(), static_cast<PopUp*>(popUp.get()));
  EXPECT_EQ(inputOrder(), "topbar popup") << "the active window is out while the pop-up shows";

  // An overlay opened later still lands before the pop-up in the order, and the tap reaches the
  // pop-up alone.
  overlay("sidebar");
  EXPECT_EQ(inputOrder(), "topbar sidebar popup") << "listed once, still asked first";
  tap();
  EXPECT_EQ(noted, (std::vector<std::string>{"popup down", "popup tap"}));

  AppController::onEvent<HidePopUpEvent>({});
  EXPECT_FALSE(AppController::getActivePopUp());
  EXPECT_EQ(inputOrder(), "A topbar sidebar") << "the window is back, the overlays before it";
  EXPECT_FALSE(popUp->destroyed()) << "the callback that hid it may still use it";
  at(2);
  EXPECT_TRUE(popUp->destroyed()) << "gone at the end of the frame";
}

TEST_F(PopUpHostTest, AReplacedPopUpsTimerNeverHidesTheNextOne) {
  PopUpDescription timed;
  // Shown at 1, `first` would be hidden at 3. By 4 that moment has passed with `second` still up;
  // `third`, shown at 4, goes at 6.
  timed.disappearAfter = 2;
  auto first = show(timed);
  at(1.5);
  auto second = show();
  ASSERT_NE(first, second);
  EXPECT_EQ(inputOrder(), "topbar popup");
  at(4);
  EXPECT_EQ(AppController::popUps().activePopUpWindow(), second);
  EXPECT_TRUE(first->destroyed());

  auto third = show(timed);
  at(6);
  EXPECT_FALSE(AppController::getActivePopUp()) << "its own timer hides it";
}

TEST_F(PopUpHostTest, WithNoActiveWindowThePopUpStandsAlone) {
  AppController::windowStack().clear();
  // Takes the top bar out of the input order too, so that the pop-up is the only entry left.
  input.clear();
  show();
  EXPECT_EQ(inputOrder(), "popup");
  AppController::onEvent<HidePopUpEvent>({});
  EXPECT_EQ(inputOrder(), "");
}

// A handler that destroys its own widget, or the pop-up it sits in, while the pop-up shows.
TEST_F(PopUpHostTest, AHandlerMayDestroyItselfOrItsPopUp) {
  for (const bool wholePopUp : {false, true}) {
    auto popUp = show();
    ASSERT_TRUE(popUp);
    // Weak pointers, because the handler is stored in the button: owning ones would form a cycle
    // and the final `expired` check could not pass.
    std::weak_ptr<NotePopUp> weakPopUp = popUp;
    std::weak_ptr<Widget> weakButton = popUp->button;
    popUp->button->onTap = [weakPopUp, weakButton, wholePopUp] {
      if (wholePopUp) {
        weakPopUp.lock()->destroy();
      } else {
        weakButton.lock()->destroy();
      }
      AppController::onEvent<HidePopUpEvent>({});
    };
    // Both of the test's own references go, here and from `known`, so that the last check sees
    // only what the application still holds.
    popUp.reset();
    known.pop_back();
    tap(50, 50);
    EXPECT_EQ(noted.back(), "button tap");
    EXPECT_FALSE(AppController::getActivePopUp());
    // Relative to the present, because the loop runs twice on one clock. The step lets the frame
    // end, when a hidden pop-up is released.
    at(engine.now() + 1);
    tap(50, 50);
    EXPECT_EQ(noted.back(), "A tap") << "the window below takes touches again";
    EXPECT_TRUE(weakPopUp.expired()) << "nothing keeps the pop-up";
    noted.clear();
  }
}

TEST_F(PopUpHostTest, TheLoadingOverlayGoesTenSecondsAfterItWasShown) {
  AppController::onEvent<LoadingStartedEvent>();
  auto overlayWindow = AppController::popUps().loadingOverlay();
  ASSERT_TRUE(overlayWindow);
  known.push_back(overlayWindow);
  EXPECT_EQ(inputOrder(), "A topbar loading");
  // Shown at 1, the overlay is due to go at 11. If this second start counted anew, it would stay
  // until 17.
  at(7);
  AppController::onEvent<LoadingStartedEvent>();
  at(10.9);
  EXPECT_EQ(AppController::getOverlayWindows().size(), 2u);
  at(11);
  EXPECT_EQ(AppController::getOverlayWindows().size(), 1u) << "a later start does not extend the first";
  EXPECT_EQ(inputOrder(), "A topbar");

  // Finished early: the old timer's end does nothing to the next showing.
  AppController::onEvent<LoadingStartedEvent>();
  at(15);
  AppController::onEvent<LoadingFinishedEvent>();
  EXPECT_EQ(AppController::getOverlayWindows().size(), 1u);
  // The showing begun at 11 would have ended at 21, but it was finished at 15. This one runs from
  // 15 to 25, so it must still be there at 21.5.
  AppController::onEvent<LoadingStartedEvent>();
  EXPECT_EQ(AppController::popUps().loadingOverlay(), overlayWindow) << "built once";
  at(21.5);
  EXPECT_EQ(AppController::getOverlayWindows().size(), 2u);
  at(25);
  EXPECT_EQ(AppController::getOverlayWindows().size(), 1u);
}

// What turns on the overlay (its spinner) must not keep the host awake once it is gone.
TEST_F(PopUpHostTest, TheLoadingOverlaysContentLeavesTheScreenWithItAndComesBackInOrder) {
  AppController::onEvent<LoadingStartedEvent>();
  const auto overlay = AppController::popUps().loadingOverlay();
  known.push_back(overlay);
  const auto first = Widget::create<Widget>();
  const auto second = Widget::create<Widget>();
  first->attachTo(*overlay);
  second->attachTo(*overlay);
  // Finishing detaches the children but the overlay remembers them, and the next start attaches
  // them again in their old order.
  AppController::onEvent<LoadingFinishedEvent>();
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(second->parent(), nullptr);
  AppController::onEvent<LoadingStartedEvent>();
  EXPECT_EQ(overlay->children(), (std::vector<WidgetPtr>{first, second}));
  AppController::onEvent<LoadingFinishedEvent>();
}

TEST_F(PopUpHostTest, TheLoadingOverlaySwallowsAllButTheLongHoldAndLeavesASideBarInPlace) {
  AppController::onEvent<LoadingStartedEvent>();
  known.push_back(AppController::popUps().loadingOverlay());
  tap();
  EXPECT_TRUE(noted.empty()) << "down and tap reach nothing below";
  // Ends at 3, well before the overlay's own time runs out at 11, so the hold is tried with the
  // overlay still up.
  hold(1);
  EXPECT_EQ(noted, (std::vector<std::string>{"topbar hold", "A hold"})) << "the long hold passes";

  auto sideBar = overlay("sidebar");
  known.push_back(sideBar);
  // The loading overlay leaves from between the two others; the side bar above it must keep its
  // place in the overlay, input and layer orders alike.
  AppController::onEvent<LoadingFinishedEvent>();
  EXPECT_EQ(AppController::getOverlayWindows(), (std::vector<WindowPtr>{topBar, sideBar}));
  EXPECT_EQ(inputOrder(), "A topbar sidebar");
  EXPECT_EQ(layerOrder(), "A topbar sidebar");
}

}  // namespace
}  // namespace ostrel::test
