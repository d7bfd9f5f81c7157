#pragma once
// The first screen of every start: fixes the middleware address, then resumes a stored session or
// shows the login window; signs the subscriber in, registers this device, offers to unassign another
// device when the subscriber has too many, and opens the main menu. A hidden pop-up, opened by typing
// the service user name, lets service staff set the middleware address.
//
// Sign-in, registration and unassigning are sent directly, not through the request helper: they
// carry no API version, and the session id is placed here. None of them is ever written to the log.
//
// A sign-in may come while a subscriber is in (the host has a login dialog of its own). Until its
// device is registered it is only an attempt, with a session of its own: the subscriber who is in
// keeps theirs, and their run, whatever the attempt meets. Once it succeeds, their run ends whole,
// as at a sign-out, and the next subscriber's starts from nothing.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppEvents.h"
#include "data/providers/DevicesInterface.h"
#include "features/ControllerBase.h"
#include "features/login/DevicePages.h"
#include "helpers/Lifetime.h"
#include "platform/HttpClient.h"
#include "ui/Window.h"

// The service user name that opens the server-address pop-up; empty opens it for no name. Chosen
// when the client is built (the CMake setting OSTREL_CUSTOM_LOGIN).
#ifndef OSTREL_CUSTOM_LOGIN
#define OSTREL_CUSTOM_LOGIN "zemk57%81"
#endif

namespace ostrel {

class LoginWindow;
class Url;

class LoginController : public ControllerBase,
                        public BadCredentialsEvent::Handler,
                        public DeviceLimitExceededEvent::Handler {
public:
  static constexpr std::string_view kClassName = "LoginController";
  static constexpr std::string_view kCustomLogin = OSTREL_CUSTOM_LOGIN;
  static constexpr std::string_view kMoreDevices = "More devices";

  void initialize() override;

  // The start-up step: the stored or configured address, then `index`; with none, the pop-up.
  void setMw();
  // Shows the login window, or resumes the stored session straight into the menu.
  void index();
  void displaySetMwPopUp();

  // Nothing happens unless both are given.
  void authenticateUser(const std::string& username, const std::string& password);
  void registerDevice();
  void unassignDevice(const std::optional<Id>& id);

  // The key under which the signed-in user's settings live.
  [[nodiscard]] const std::string& getCurrentUser() const { return currentUser_; }

  bool onClick(const ClickArgs& args) override;
  bool onBadCredentials(const NoArgs& args) override;
  bool onDeviceLimitExceeded(const NoArgs& args) override;
  // The keyboard's done key while the login window is up.
  void onDoneEvent();
  // The sign-in's devices, fetched at the device limit: the offer to free a place.
  void devicesChanged(const std::vector<Device>& devices);
  void destroyAssets() override;

  [[nodiscard]] const std::shared_ptr<LoginWindow>& window() const { return window_; }
  [[nodiscard]] const std::optional<DevicePages>& devicePages() const { return pages_; }

  // Whether the session is kept for the next start; the login window's check box sets it.
  bool keepLoggedIn = false;

  // A server address is usable when it is one whole http:// or https:// address after trimming.
  [[nodiscard]] static std::optional<std::string> validServerAddress(std::string_view text);

private:
  using Reply = std::function<void(const HttpResponse& reply)>;

  // Whose a request of the sign-in is, as it is sent: the run's, whose session ending ends the run
  // (with nobody in, the sign-in is all there is), or an attempt's beside the run of a subscriber
  // who is in, asked with the attempt's own session or, to sign in, with none.
  enum class Whose { Run, Attempt };

  void send(std::string_view label, const Url& url, Reply done);
  void onAuthenticated(const HttpResponse& reply, const std::string& userKey, Whose whose);
  void onRegistered(const HttpResponse& reply, Whose whose);
  void onUnassigned(const HttpResponse& reply, Whose whose);
  // A reply of another status than 200 to one of the sign-in's requests.
  void failed(const HttpResponse& reply, Whose whose);
  // The sign-in failed with nothing of its own to say (a 200 that says nothing usable, or an
  // attempt whose session ended): the general error, rather than a silent wait.
  static void generalFailure();
  // The attempt is given up: nothing it has on its way goes on, and its session is no one's.
  void endAttempt();
  // Whose the requests that carry the sign-in's session are now.
  [[nodiscard]] Whose whoseSession() const;
  // The sign-in has succeeded: `user` is in, on `session`.
  void enter(const std::string& user, const std::optional<std::string>& session);
  void openMenu();
  // The session that the sign-in's requests carry: its own once the middleware gave it one.
  [[nodiscard]] std::optional<std::string> requestSession() const;
  void storeSession();
  void showDevicesPage();
  void confirmServerAddress();
  void showLoginWindow(const WindowPtr& window);

  // A sign-in on its way: whose settings it opens, and the session the middleware gave it.
  struct Attempt {
    std::string userKey;
    std::optional<std::string> session;
  };

  std::shared_ptr<LoginWindow> window_;
  std::string currentUser_;
  std::optional<Attempt> attempt_;
  // Ends with each new sign-in: nothing that an earlier attempt has on its way reaches the next.
  Lifetime attemptLifetime_;
  // A subscriber is in: the menu has been opened in this run of the client.
  bool menuOpened_ = false;
  std::optional<DevicePages> pages_;
  Lifetime lifetime_;
};

}  // namespace ostrel
