#pragma once
// The one application object, reached by its class-level face: the event bus, the controllers, the
// settings document and the preferences, and (in the parts below) the window stack, the pop-up host,
// the keyboard and the end of a session. It is a thin face over one small class per duty; the live
// Client owns the instance and makes it current, so that two clients share nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppEvents.h"
#include "app/ControllerRegistry.h"
#include "app/EventBus.h"
#include "app/Preferences.h"
#include "app/SessionEnd.h"
#include "app/SettingsDocument.h"
#include "app/UserSettings.h"
#include "helpers/Lifetime.h"
#include "platform/HttpClient.h"
#include "platform/NativeHelper.h"

namespace ostrel {

class AppController {
public:
  // What floors above this one plug in, since this floor cannot call them.
  struct Hooks {
    // The first screens of a session: the top bar, then the login (or a resumed session).
    std::function<void()> startScreens;
    // Every registered provider lets go of its data; the menu file is read again.
    std::function<void()> clearProviders;
    // Sends the customer-information request; its reply goes to setCustomerInfo.
    std::function<void()> requestCustomerInfo;
  };

  AppController(NativeHelper& native, HttpClient& http, Preferences& preferences);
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
  [[nodiscard]] static SettingsDocument& settingsDocument() { return get().settings_; }
  [[nodiscard]] static std::shared_ptr<UserSettings> settings() { return get().settings_.settings(); }
  static void saveSettings(const std::shared_ptr<UserSettings>& settings) { get().settings_.saveSettings(settings); }
  [[nodiscard]] static std::optional<std::string> getStoredSession() { return get().settings_.getStoredSession(); }
  static void setStoredSession(const std::optional<std::string>& session) { get().settings_.setStoredSession(session); }
  [[nodiscard]] static std::string getMwUrl() { return get().settings_.getMwUrl(); }
  static void setMwUrl(const std::string& url) { get().settings_.setMwUrl(url); }
  static void setUser(std::string_view user) { get().settings_.setUser(user); }
  [[nodiscard]] static std::string setUserWithSession(std::string_view session) {
    return get().settings_.setUserWithSession(session);
  }

  // The host bridge and the network.
  [[nodiscard]] static NativeHelper& native() { return get().native_; }
  [[nodiscard]] static HttpClient& http() { return get().http_; }

  // Ends with the login session: replies and timers of a session tied to it never reach the next.
  [[nodiscard]] static const Lifetime& session() { return get().session_; }

  // Customer information: the margins of network recordings.
  static void getCustomerInfo();
  static void setCustomerInfo(nlohmann::json info) { get().customerInfo_ = std::move(info); }
  [[nodiscard]] static const nlohmann::json& customerInfo() { return get().customerInfo_; }

  // Ends the session in memory and starts again from the first screens.
  static void restartApp();

private:
  NativeHelper& native_;
  HttpClient& http_;
  Preferences& preferences_;
  Lifetime session_;
  EventBus bus_;
  ControllerRegistry controllers_;
  SettingsDocument settings_;
  nlohmann::json customerInfo_ = nlohmann::json::object();
  SessionEnd sessionEnd_;
  Hooks hooks_;
};

}  // namespace ostrel
