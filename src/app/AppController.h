#pragma once
// The one application object, reached by its class-level face: the event bus, the controllers, the
// settings document and the preferences, and (in the parts below) the window stack, the pop-up host,
// the keyboard and the end of a session. It is a thin face over one small class per duty; the live
// Client owns the instance and makes it current, so that two clients share nothing.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppEvents.h"
#include "app/ControllerRegistry.h"
#include "app/EventBus.h"
#include "app/History.h"
#include "app/KeyboardHost.h"
#include "app/PopUpHost.h"
#include "app/Preferences.h"
#include "app/SessionEnd.h"
#include "app/SettingsDocument.h"
#include "app/UserSettings.h"
#include "app/WindowStack.h"
#include "helpers/Device.h"
#include "helpers/Lifetime.h"
#include "platform/HttpClient.h"
#include "platform/NativeHelper.h"
#include "platform/SoftKeyboard.h"

namespace ostrel {

class AppController {
public:
  // What floors above this one plug in, since this floor cannot call them.
  struct Hooks {
    // The first screens of a session: the top bar, then the login (or a resumed session); or, given
    // `signedIn`, the top bar and then `signedIn`, which lets in a subscriber whose sign-in has
    // already succeeded.
    std::function<void(std::function<void()> signedIn)> startScreens;
    // Every registered provider lets go of its data; the menu file is read again.
    std::function<void()> clearProviders;
    // Sends the customer-information request; its reply goes to setCustomerInfo.
    std::function<void()> requestCustomerInfo;
    // The back key was taken by a pop-up or a side bar before the screen saw it; the screen may
    // still want to do its first steps (the menu stops the radio and hides the keyboard).
    std::function<void()> backTakenAbove;
    // Memory in use by the application's own data, in kilobytes, as the host measures it.
    std::function<std::size_t()> memoryInUseKb;
  };

  // `keyboard` may be null (no soft keyboard); `device` decides whether the screen slides for it.
  AppController(NativeHelper& native, HttpClient& http, Preferences& preferences, SoftKeyboard* keyboard = nullptr,
                const device::Facts& device = {});
  ~AppController();
  AppController(const AppController&) = delete;
  AppController& operator=(const AppController&) = delete;

  [[nodiscard]] static AppController* current();
  static void setCurrent(AppController* controller);
  // The current instance; only valid while a client lives.
  [[nodiscard]] static AppController& get();

  void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // Event bus.
  template <class E>
  static bool onEvent(const typename E::Args& args = {}) {
    return get().bus_.onEvent<E>(args);
  }
  static bool addEventListener(EventKey key, const EventListenerPtr& listener) {
    return get().bus_.addEventListener(key, listener);
  }
  static bool removeEventListener(EventKey key, const EventListener* listener) {
    return get().bus_.removeEventListener(key, listener);
  }
  [[nodiscard]] EventBus& bus() { return bus_; }

  // Controllers.
  static EventListenerPtr getController(std::string_view name) { return get().controllers_.getController(name); }
  template <class T>
  static std::shared_ptr<T> getController() {
    return get().controllers_.get<T>();
  }
  [[nodiscard]] ControllerRegistry& controllers() { return controllers_; }

  // Preferences and the settings document.
  [[nodiscard]] static Preferences& preferences() { return get().preferences_; }
  [[nodiscard]] static std::shared_ptr<UserSettings> settings() { return get().settings_.settings(); }
  static void saveSettings(const std::shared_ptr<UserSettings>& settings) { get().settings_.saveSettings(settings); }
  [[nodiscard]] static std::optional<std::string> getStoredSession() { return get().settings_.getStoredSession(); }
  static void setStoredSession(const std::optional<std::string>& session) { get().settings_.setStoredSession(session); }
  [[nodiscard]] static std::string getMwUrl() { return get().settings_.getMwUrl(); }
  static void setMwUrl(const std::string& url) { get().settings_.setMwUrl(url); }
  static void setUser(std::string_view user) { get().settings_.setUser(user); }
  // The user whose settings are current; none before a sign-in and after the session's end.
  [[nodiscard]] static std::optional<std::string> currentUser() { return get().settings_.currentUser(); }
  [[nodiscard]] static std::string setUserWithSession(std::string_view session) {
    return get().settings_.setUserWithSession(session);
  }

  // The device's layout profile: "phone" or "tablet".
  [[nodiscard]] static const std::string& profile() { return get().profile_; }

  // The host bridge and the network.
  [[nodiscard]] static NativeHelper& native() { return get().native_; }
  [[nodiscard]] static HttpClient& http() { return get().http_; }

  // Ends with the login session: replies and timers of a session tied to it never reach the next.
  [[nodiscard]] static const Lifetime& session() { return get().session_; }
  // A sign-in starts a session of its own: nothing that the attempt or session before it left on
  // its way, or fetched, reaches it.
  static void beginSession() { get().session_.renew(); }

  // Customer information: the margins of network recordings.
  static void getCustomerInfo();
  static void setCustomerInfo(nlohmann::json info) { get().customerInfo_ = std::move(info); }
  [[nodiscard]] static const nlohmann::json& customerInfo() { return get().customerInfo_; }

  // The host's measure of the memory the application's own data takes, in kilobytes; 0 unmeasured.
  [[nodiscard]] static std::size_t memoryInUseKb();

  // The back key: the keyboard closes first, then an active pop-up (when it may be cancelled), then
  // the topmost overlay when it is a side bar, and only then does the screen go back. True when it
  // was used.
  static bool onBackButtonPressed();

  // Ends the session in memory and starts again from the first screens.
  static void restartApp();
  // The next subscriber's sign-in has succeeded: the run of the one who was in ends whole, by the
  // same tear-down as a restart, and `signedIn` lets the next in on the first screens.
  static void nextSubscriber(std::function<void()> signedIn);
  // The tear-down of restartApp and of the client: everything shown and pending goes; the settings
  // on the host, the preferences, the layouts, fonts and catalogue stay. Ending the login itself
  // (the stored session, the current user) is restartApp's.
  void flushAppData();

  // The window stack and the overlays.
  static WindowChange changeWindow(WindowContext& context, bool back = false) {
    return get().windows_.changeWindow(context, back);
  }
  static WindowPtr removeWindow(const WindowPtr& window) { return get().windows_.removeWindow(window); }
  [[nodiscard]] static WindowPtr getActiveWindow() { return get().windows_.getActiveWindow(); }
  static WindowPtr addOverlayWindow(WindowContext& context, bool back = false) {
    return get().windows_.addOverlayWindow(context, back);
  }
  static void popOverlayWindow() { get().windows_.popOverlayWindow(); }
  // For an overlay that closes itself: it goes wherever it stands.
  static bool removeOverlayWindow(const Window* window) { return get().windows_.removeOverlayWindow(window); }
  static void updateOverlayWindows() { get().windows_.updateOverlayWindows(); }
  [[nodiscard]] static const std::vector<WindowPtr>& getOverlayWindows() { return get().windows_.getOverlayWindows(); }
  // Whether the window is the overlay in front: the one that a screen's back closes.
  [[nodiscard]] static bool isTopOverlay(const Window* window) {
    const auto& overlays = getOverlayWindows();
    return window && !overlays.empty() && overlays.back().get() == window;
  }
  [[nodiscard]] static WindowStack& windowStack() { return get().windows_; }
  [[nodiscard]] static History& history() { return get().history_; }

  // The pop-up host and the loading overlay.
  static void onDisplayPopUp(const PopUpDescription& description) { get().popUps_.onDisplayPopUp(description); }
  static void onHidePopUp(const SenderArgs& = {}) { get().popUps_.onHidePopUp(); }
  [[nodiscard]] static std::shared_ptr<PopUp> getActivePopUp() { return get().popUps_.getActivePopUp(); }
  static void whenPopUpsGone(std::function<void()> action) { get().popUps_.whenPopUpsGone(std::move(action)); }
  static void onLoadingStarted(const NoArgs& = {}) { get().popUps_.onLoadingStarted(); }
  static void onLoadingFinished(const NoArgs& = {}) { get().popUps_.onLoadingFinished(); }
  [[nodiscard]] static PopUpHost& popUps() { return get().popUps_; }

  // The soft keyboard.
  static void onShowKeyboard(const KeyboardArgs& args) { get().keyboard_.onShowKeyboard(args); }
  static void onHideKeyboard(const KeyboardArgs& args) { get().keyboard_.onHideKeyboard(args); }
  static void showKeyboard(const KeyboardArgs& args) { get().keyboard_.showKeyboard(args); }
  static void hideKeyboard() { get().keyboard_.hideKeyboard(); }
  static void setKeyboardVisible(bool visible) { get().keyboard_.setKeyboardVisible(visible); }
  [[nodiscard]] static bool keyboardVisible() { return get().keyboard_.keyboardVisible(); }
  [[nodiscard]] static WidgetPtr focusedTextField() { return get().keyboard_.focusedTextField(); }
  static void setFocusedTextField(const WidgetPtr& field) { get().keyboard_.setFocusedTextField(field); }
  [[nodiscard]] static KeyboardHost& keyboard() { return get().keyboard_; }

  // What the widgets must know of the device: how its keyboard reports typing, and whether a
  // pop-up may bring the keyboard up by itself.
  [[nodiscard]] static bool isiOS() { return get().iOS_; }
  [[nodiscard]] static bool canDisplayKeyboard() { return get().canDisplayKeyboard_; }

private:
  struct OwnHandlers;
  NativeHelper& native_;
  HttpClient& http_;
  Preferences& preferences_;
  std::string profile_;
  Lifetime session_;
  EventBus bus_;
  ControllerRegistry controllers_;
  SettingsDocument settings_;
  nlohmann::json customerInfo_ = nlohmann::json::object();
  SessionEnd sessionEnd_;
  Hooks hooks_;
  WindowStack windows_;
  KeyboardHost keyboard_;
  PopUpHost popUps_;
  History history_;
  std::unique_ptr<OwnHandlers> own_;
  bool iOS_ = false;
  bool canDisplayKeyboard_ = false;
};

}  // namespace ostrel
