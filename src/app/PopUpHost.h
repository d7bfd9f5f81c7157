#pragma once
// At most one modal pop-up at a time, shown on DISPLAY_POPUP from its description and taken away on
// HIDE_POPUP; and the loading overlay, shown between LOADING_STARTED and LOADING_FINISHED for 10 s at
// most. While a pop-up shows it is offered every touch first, whatever opens after it, and no field
// below it keeps the soft keyboard. A pop-up that has left the screen goes on being used by the
// callback that hid it, and is destroyed at the end of the frame.

#include <functional>
#include <memory>
#include <vector>

#include "app/AppEvents.h"
#include "app/KeyboardHost.h"
#include "app/LoadingOverlay.h"
#include "app/PopUp.h"
#include "app/WindowStack.h"
#include "engine/Seconds.h"
#include "engine/Timer.h"
#include "helpers/Lifetime.h"

namespace ostrel {

class PopUpHost {
public:
  static constexpr Seconds kLoadingTimeLimit{10.0};

  PopUpHost(WindowStack& windows, KeyboardHost& keyboard);
  ~PopUpHost();
  PopUpHost(const PopUpHost&) = delete;
  PopUpHost& operator=(const PopUpHost&) = delete;

  // Replaces the active pop-up with one built from the description's layout variant.
  void onDisplayPopUp(const PopUpDescription& description);
  void onHidePopUp();
  [[nodiscard]] std::shared_ptr<PopUp> getActivePopUp() const;
  [[nodiscard]] WindowPtr activePopUpWindow() const { return window_; }
  // Runs `action` once no pop-up is left: when the active one is hidden, however that happens, or
  // when the pop-ups that replace it have gone too. Nothing runs when the session ends. Without an
  // active pop-up it runs at once.
  void whenPopUpsGone(std::function<void()> action);

  void onLoadingStarted();
  void onLoadingFinished();
  [[nodiscard]] const std::shared_ptr<LoadingOverlay>& loadingOverlay() const { return overlay_; }

  // Forgets the pop-up and destroys the loading overlay.
  void clear();

private:
  void runWhenGone();
  // Takes the active pop-up off the screen and forgets it.
  void takeAway();
  void destroyAtFrameEnd(WindowPtr window);
  void buildLoadingOverlay();

  WindowStack& windows_;
  KeyboardHost& keyboard_;
  WindowPtr window_;
  std::vector<std::function<void()>> whenGone_;
  PopUp* popUp_ = nullptr;  // the same object as window_
  std::vector<WindowPtr> leaving_;
  std::shared_ptr<LoadingOverlay> overlay_;
  TimerPtr loadingTimer_;
  Lifetime lifetime_;
};

}  // namespace ostrel
