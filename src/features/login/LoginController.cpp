#include "features/login/LoginController.h"

#include <cctype>
#include <utility>

#include "app/AppController.h"
#include "app/SettingsDocument.h"
#include "data/TreeNode.h"
#include "data/http/ErrorHandler.h"
#include "data/http/MWHelper.h"
#include "data/providers/DevicesProvider.h"
#include "data/providers/ProviderMgr.h"
#include "features/WindowChanger.h"
#include "features/login/LoginWindow.h"
#include "features/menu/XmbController.h"
#include "helpers/Gettext.h"
#include "helpers/Json.h"
#include "helpers/String.h"
#include "helpers/Url.h"

namespace ostrel {
namespace {

constexpr std::string_view kRemoteControllerClass = "RCController";
constexpr std::string_view kSetMwPopUp = "SetMw";
constexpr std::string_view kDevicesPopUp = "DevicesListPopUp";
constexpr std::string_view kDevicesButton = "DevicesPopUpButton";

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view trim(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool isHostCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
}

// The body of a successful reply: a JSON object without "error".
std::optional<nlohmann::json> usableBody(const HttpResponse& reply) {
  auto body = Json::parse(reply.body);
  if (!body || !body->is_object() || body->contains("error")) return std::nullopt;
  return body;
}

// The root of the main menu's content tree.
TreeNodePtr menuRoot() {
  return TreeNode::create(nullptr, nlohmann::json{{"type", "collection"}, {"id", 2}, {"name", "services_list"}});
}

std::string deviceLabel(const Device& device) {
  return device.name.value_or("") + " : " + (device.id ? device.id->str() : std::string());
}

}  // namespace

std::optional<std::string> LoginController::validServerAddress(std::string_view text) {
  const auto address = trim(text);
  std::string_view rest;
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (address.starts_with(scheme)) rest = address.substr(scheme.size());
  }
  const auto hostEnd = std::min(rest.find('/'), rest.size());
  if (hostEnd == 0) return std::nullopt;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (isSpace(c) || std::iscntrl(static_cast<unsigned char>(c))) return std::nullopt;
    if (i < hostEnd && !isHostCharacter(c)) return std::nullopt;
  }
  return std::string(address);
}

void LoginController::initialize() {
  // The host may ask for a sign-in at any time, over a resumed session too: its failures and the
  // device limit must reach this controller whether or not the login window was ever shown.
  listen(EventKey::Click);
  listen(EventKey::ErrorBadCredentials);
  listen(EventKey::ConaxDeviceLimitExceeded);
}

void LoginController::setMw() {
  const auto address = AppController::getMwUrl();
  if (address.empty()) {
    displaySetMwPopUp();
    return;
  }
  AppController::preferences().serverUrl = address;
  index();
}

void LoginController::index() {
  const auto stored = AppController::getStoredSession();
  if (!stored) {
    WindowContext context{window_, std::string(LoginWindow::kClassName), nlohmann::json::object()};
    const auto self = std::static_pointer_cast<LoginController>(shared_from_this());
    WindowChanger::changeWindow(std::move(context), lifetime_,
                                [self](const WindowPtr& window) { self->showLoginWindow(window); });
    return;
  }
  auto& preferences = AppController::preferences();
  preferences.sessionId = *stored;
  currentUser_ = AppController::setUserWithSession(*stored);
  AppController::getController(kRemoteControllerClass);
  openMenu();
  AppController::getCustomerInfo();
}

void LoginController::showLoginWindow(const WindowPtr& window) {
  window_ = std::dynamic_pointer_cast<LoginWindow>(window);
  if (!window_) return;
  window_->setViewController(std::static_pointer_cast<LoginController>(shared_from_this()));
  AppController::onEvent<LoadingFinishedEvent>();
  AppController::getController(kRemoteControllerClass);
}

void LoginController::openMenu() {
  menuOpened_ = true;
  auto menu = AppController::getController<XmbController>();
  if (menu) menu->index(menuRoot());
}

bool LoginController::onClick(const ClickArgs& args) {
  if (!args.sender || !args.credentials) return false;
  AppController::onEvent<LoadingStartedEvent>();
  authenticateUser(args.credentials->username, args.credentials->password);
  return false;
}

void LoginController::onDoneEvent() {
  if (!window_ || AppController::profile() != device::kTablet) return;
  const auto [username, password] = window_->getInput();
  if (username.empty() || password.empty()) return;
  AppController::onEvent<LoadingStartedEvent>();
  authenticateUser(username, password);
}

void LoginController::send(std::string_view label, const Url& url, Reply done) {
  HttpRequest request;
  request.label = std::string(label);
  request.url = url.resolve(AppController::preferences().serverUrl);
  // Tied to this controller and to the session, so that a late reply reaches neither the next user
  // nor a controller that a restart has cleared.
  auto deliver = AppController::session().bind(lifetime_.bind(attemptLifetime_.bind(std::move(done))));
  AppController::http().get(std::move(request), [deliver](HttpResponse reply) mutable { deliver(reply); });
}

void LoginController::authenticateUser(const std::string& username, const std::string& password) {
  if (username.empty() || password.empty()) return;
  // Whoever tried before, and whatever their attempt fetched, is not this subscriber. A subscriber
  // who is in keeps their session, and the replies their menu waits for, unless this one gets in.
  if (!menuOpened_) AppController::beginSession();
  attemptLifetime_.renew();
  pages_.reset();
  const auto userKey = SettingsDocument::userKey(username);
  attempt_ = Attempt{userKey, std::nullopt};
  const auto url =
      Url::api("/authenticate").query("login", str::collapseWhiteSpace(username, " ")).query("password", password);
  const auto whose = menuOpened_ ? Whose::Attempt : Whose::Run;
  send("authenticate", url,
       [this, userKey, whose](const HttpResponse& reply) { onAuthenticated(reply, userKey, whose); });
}

void LoginController::onAuthenticated(const HttpResponse& reply, const std::string& userKey, Whose whose) {
  if (reply.status != 200) {
    failed(reply, whose);
    return;
  }
  const auto body = usableBody(reply);
  const auto session = body ? Record(*body).text("session_id") : std::nullopt;
  if (!session || session->empty()) {
    generalFailure();
    return;
  }
  attempt_ = Attempt{userKey, *session};
  registerDevice();
}

std::optional<std::string> LoginController::requestSession() const {
  if (attempt_ && attempt_->session) return attempt_->session;
  return AppController::preferences().sessionId;
}

LoginController::Whose LoginController::whoseSession() const {
  return menuOpened_ && attempt_ && attempt_->session ? Whose::Attempt : Whose::Run;
}

void LoginController::registerDevice() {
  const auto& preferences = AppController::preferences();
  const auto url = Url::api("/register_device")
                       .query("session_id", requestSession().value_or(""))
                       .query("device_uuid", preferences.device.value_or(""))
                       .query("device_profile_name", preferences.deviceType.value_or(""));
  send("registerDevice", url,
       [this, whose = whoseSession()](const HttpResponse& reply) { onRegistered(reply, whose); });
}

void LoginController::onRegistered(const HttpResponse& reply, Whose whose) {
  if (reply.status != 200) {
    failed(reply, whose);
    return;
  }
  if (!usableBody(reply)) {
    generalFailure();
    return;
  }
  // The tear-down below clears this controller: it must outlive its own call.
  const auto self = shared_from_this();
  const auto attempt = std::exchange(attempt_, std::nullopt);
  const auto user = attempt ? attempt->userKey : currentUser_;
  const auto session = attempt && attempt->session ? attempt->session : AppController::preferences().sessionId;
  if (!menuOpened_) {
    enter(user, session);
    return;
  }
  // Registered again for the subscriber who is in: nothing changes hands.
  if (!attempt || !attempt->session) return;
  // The subscriber who was in goes whole, as at a sign-out; a fresh login controller lets the next in.
  AppController::nextSubscriber([user, session, keep = keepLoggedIn] {
    const auto login = AppController::getController<LoginController>();
    if (!login) return;
    login->keepLoggedIn = keep;
    login->enter(user, session);
  });
}

void LoginController::enter(const std::string& user, const std::optional<std::string>& session) {
  // Signed in by the done key, the form still has a field with the keyboard up; the menu has none.
  if (window_) window_->putKeyboardAway();
  currentUser_ = user;
  AppController::preferences().sessionId = session;
  AppController::setUser(currentUser_);
  AppController::getController(kRemoteControllerClass);
  openMenu();
  AppController::getCustomerInfo();
  storeSession();
}

void LoginController::storeSession() {
  if (!keepLoggedIn) {
    AppController::setStoredSession(std::nullopt);
    return;
  }
  const auto& session = AppController::preferences().sessionId;
  AppController::setStoredSession(session);
  auto settings = AppController::settings();
  settings->storedSession = session;
  AppController::saveSettings(settings);
}

void LoginController::failed(const HttpResponse& reply, Whose whose) {
  // Beside a run, the attempt's session is its own: that session ending fails only the sign-in,
  // and the subscriber who is in stays, on theirs.
  if (whose == Whose::Attempt && ErrorHandler::endsSession(reply)) {
    endAttempt();
    generalFailure();
    return;
  }
  ErrorHandler::handleError(reply);
}

void LoginController::generalFailure() {
  AppController::onEvent<LoadingFinishedEvent>();
  ErrorHandler::generalError(Record());
}

void LoginController::endAttempt() {
  attempt_.reset();
  attemptLifetime_.renew();
  pages_.reset();
}

bool LoginController::onBadCredentials(const NoArgs&) {
  if (window_) window_->setErrorText(gettext("invalidUserData"));
  return true;
}

bool LoginController::onDeviceLimitExceeded(const NoArgs&) {
  // The sign-in's own devices, asked for with its own session: the list that the remote control
  // keeps is the signed-in subscriber's, and this one never becomes theirs.
  auto shown = lifetime_.bind([this, whose = whoseSession()](const HttpResponse& reply) {
    if (reply.status != 200) {
      failed(reply, whose);
      return;
    }
    if (auto devices = DevicesProvider::devicesIn(reply)) devicesChanged(*devices);
  });
  MWHelper::send("devices", Url::api("/devices"), attemptLifetime_, std::move(shown), requestSession());
  return true;
}

void LoginController::devicesChanged(const std::vector<Device>& devices) {
  AppController::onEvent<LoadingFinishedEvent>();
  pages_.emplace(devices);
  showDevicesPage();
}

void LoginController::showDevicesPage() {
  if (!pages_) return;
  PopUpDescription popUp;
  popUp.popUpType = std::string(kDevicesPopUp);
  popUp.popUpTitle = gettext("chooseDeviceToUnassign");
  popUp.buttonType = std::string(kDevicesButton);
  popUp.buttonsLayout = SINGLE_COLUMN;
  const auto self = std::weak_ptr<LoginController>(std::static_pointer_cast<LoginController>(shared_from_this()));
  if (pages_->hasMore()) {
    // The next page replaces this pop-up; it goes on from the list's start after its end.
    popUp.buttonsList.push_back({std::string(kMoreDevices), [self] {
                                   auto controller = self.lock();
                                   if (!controller || !controller->pages_) return;
                                   controller->pages_->next();
                                   controller->showDevicesPage();
                                 }});
  }
  for (const auto& device : pages_->page()) {
    popUp.buttonsList.push_back({deviceLabel(device), [self, id = device.id] {
                                   auto controller = self.lock();
                                   if (!controller) return;
                                   controller->unassignDevice(id);
                                   AppController::onEvent<HidePopUpEvent>({});
                                   AppController::onEvent<LoadingStartedEvent>();
                                 }});
  }
  AppController::onEvent<DisplayPopUpEvent>(popUp);
}

void LoginController::unassignDevice(const std::optional<Id>& id) {
  if (!id) return;
  const auto url =
      Url::api("/unassign_device").query("device_uuid", *id).query("session_id", requestSession().value_or(""));
  send("unassignDevice", url,
       [this, whose = whoseSession()](const HttpResponse& reply) { onUnassigned(reply, whose); });
}

void LoginController::onUnassigned(const HttpResponse& reply, Whose whose) {
  if (reply.status != 200) {
    failed(reply, whose);
    return;
  }
  // The list changed on the middleware: a list held for the remote control is downloaded anew.
  if (auto* providers = ProviderMgr::current()) providers->devices().forgetList();
  registerDevice();
}

void LoginController::displaySetMwPopUp() {
  AppController::onEvent<LoadingFinishedEvent>();
  const auto self = std::weak_ptr<LoginController>(std::static_pointer_cast<LoginController>(shared_from_this()));
  const auto confirm = [self] {
    if (auto controller = self.lock()) controller->confirmServerAddress();
  };
  PopUpDescription popUp;
  popUp.popUpType = std::string(kSetMwPopUp);
  popUp.popUpTitle = gettext("setMwUrlTitle");
  popUp.buttonsList.push_back({gettext("ok"), confirm});
  AppController::onEvent<DisplayPopUpEvent>(popUp);
  if (const auto shown = AppController::getActivePopUp()) shown->setDoneAction(confirm);
}

void LoginController::confirmServerAddress() {
  const auto popUp = AppController::getActivePopUp();
  if (!popUp) return;
  const auto input = popUp->getInput();
  const auto address = validServerAddress(input.empty() ? std::string_view() : std::string_view(input.front()));
  if (!address) {
    popUp->setErrorText(gettext("invalidUrl"));
    return;
  }
  AppController::onEvent<HidePopUpEvent>({});
  AppController::setMwUrl(*address);
  AppController::preferences().serverUrl = *address;
  if (!window_) index();
}

void LoginController::destroyAssets() {
  lifetime_.end();
  stopListening();
  if (window_) window_->destroy();
  window_ = nullptr;
}

}  // namespace ostrel
