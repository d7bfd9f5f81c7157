/*
 * Keeps the id of one chosen box in remoteDevice_, backed by the user's settings, and sends that
 * box its commands as HTTP requests. The work starts in setup, which registers the events,
 * refreshes the device list and asks for the push server's address; the reply leads to connect.
 * The box's state arrives by two routes, the get_state reply and set_state push messages, and both
 * end in showBar or hideBar. A device list goes to the chooser while one is open and to applyBoxes
 * otherwise. Requests and the reconnect timer are tied to lifetime_, which destroyAssets renews.
 */
#include "features/playback/remote/RCController.h"

#include <cstdlib>
#include <utility>

#include "app/AppController.h"
#include "data/http/MWHelper.h"
#include "data/providers/ProviderMgr.h"
#include "helpers/Gettext.h"
#include "helpers/Json.h"
#include "helpers/Url.h"
#include "ui/LayoutLoader.h"

namespace ostrel {
namespace {

constexpr std::string_view kBarLayout = "RCBar";
constexpr std::string_view kChooserButton = "SideBarButton";
constexpr std::string_view kInactiveState = "inactive";
constexpr double kMillisecondsPerSecond = 1000;

// A member that is missing, null or the text "null" is absent.
Record present(const Record& member) {
  if (!member.exists() || member.isNull() || member.asText() == "null") return Record();
  return member;
}

std::optional<Id> presentId(const Record& record, std::string_view key) { return present(record.member(key)).asId(); }

// The box reports its speed as a number or as a text holding one.
std::optional<double> numeric(const Record& member) {
  if (auto number = member.asNumber()) return number;
  const auto text = member.asText();
  if (!text || text->empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text->c_str(), &end);
  // The whole text has to be a number: "1.5" gives 1.5, while "2x" stops the conversion early and
  // counts as absent.
  if (end != text->c_str() + text->size()) return std::nullopt;
  return value;
}

// A failed reply and a body that is not an object look the same to the callers, which then leave
// everything as it is.
std::optional<nlohmann::json> objectOf(const HttpResponse& reply) {
  auto body = MWHelper::success(reply);
  if (!body || !body->is_object()) return std::nullopt;
  return body;
}

}  // namespace

// The reply and timer callbacks capture a plain this, so their lifetime ends with the controller.
RCController::~RCController() { lifetime_.end(); }

void RCController::initialize() {
  if (auto* loader = LayoutLoader::current()) remoteBar_ = loader->load<RCBar>(kBarLayout);
  if (auto* providers = ProviderMgr::current()) {
    providers->devices().addListener(std::dynamic_pointer_cast<DevicesInterface>(shared_from_this()));
  }
}

void RCController::destroyAssets() {
  // With the address gone, connect returns at once until a new push server reply arrives.
  pushserverUrl_.reset();
  if (reconnectTimer_) reconnectTimer_->stop();
  reconnectTimer_ = nullptr;
  if (remoteBar_) remoteBar_->destroy();
  remoteBar_ = nullptr;
  sideBar_ = nullptr;
  chooserCallback_ = nullptr;
  // Renewed and not just ended, so that requests made after a new setup have a live lifetime. The
  // bar needs no such step, as showBar loads it again when it is missing.
  lifetime_.renew();
}

// --- Choice and devices -------------------------------------------------------------------------

void RCController::loadChoice() {
  const auto settings = AppController::settings();
  remoteDevice_ = settings ? settings->remoteDevice : std::nullopt;
}

void RCController::saveChoice(const std::string& deviceId) {
  remoteDevice_ = deviceId;
  const auto settings = AppController::settings();
  if (!settings) return;
  settings->remoteDevice = deviceId;
  AppController::saveSettings(settings);
}

void RCController::activateListener() {
  if (auto* providers = ProviderMgr::current()) providers->devices().setActiveListener(this);
}

// The choice is loaded and this listener made active before the refresh, so that the resulting
// device list finds both in place.
void RCController::setup() {
  loadChoice();
  activateListener();
  if (auto* providers = ProviderMgr::current()) providers->devices().refresh();
  // The menu may set the remote control up again; each event stays registered once.
  stopListening();
  for (const auto key : {EventKey::RemoteChooseDevice, EventKey::RemotePlay, EventKey::RemotePause,
                         EventKey::RemoteStop, EventKey::RemoteForward, EventKey::RemoteRewind, EventKey::RemoteFollow,
                         EventKey::RemoteVolume, EventKey::RemoteStartPlayback}) {
    listen(key);
  }
  MWHelper::send("getPushServerUrl", Url::api("/remote_control/get_pushserver_url"), lifetime_,
                 [this](const HttpResponse& reply) { receivePushServer(reply); });
}

void RCController::setService(const SharedRecord& service) {
  if (!service) return;
  // A service without an id leaves the earlier one in use.
  if (auto id = Record(*service).id("id")) anyService_ = std::move(id);
}

// Narrows the list to set-top boxes. While the chooser is open the list only fills it, so active_
// and the saved choice keep their values until a list arrives with the chooser closed.
void RCController::devicesChanged(const std::vector<Device>& devices) {
  std::vector<Device> boxes;
  for (const auto& device : devices) {
    if (device.model == Device::kSetTopBox) boxes.push_back(device);
  }
  if (sideBar_) {
    fillChooser(boxes);
    return;
  }
  applyBoxes(boxes);
}

// No box makes remote playback unavailable. A single box with an id is chosen without asking and
// its state is queried. With two or more the saved choice stands, and only then does the menu keep
// its chooser entry.
void RCController::applyBoxes(const std::vector<Device>& boxes) {
  active_ = !boxes.empty();
  if (boxes.size() == 1 && boxes.front().id) {
    saveChoice(boxes.front().id->str());
    queryState();
  }
  if (boxes.size() < 2 && removeChooserEntry_) removeChooserEntry_();
}

void RCController::chooseDevice(std::function<void()> callback) {
  loadChoice();
  activateListener();
  if (sideBar_) sideBar_->close();
  const nlohmann::json nothing = nlohmann::json::object();
  // The side bar may close after the controller is gone, so its close callback checks this before
  // touching any member.
  const auto weak = std::weak_ptr<EventListener>(weak_from_this());
  sideBar_ = SideBarWrapper::open(kChooserLayout, Record(nothing), [this, weak] {
    if (weak.expired()) return;
    sideBar_ = nullptr;
    chooserCallback_ = nullptr;
  });
  if (!sideBar_) return;
  // Stored only after the new side bar is open, because closing an earlier one clears
  // chooserCallback_.
  chooserCallback_ = std::move(callback);
  // The chooser opens without buttons; the list from this refresh reaches devicesChanged, which
  // fills it because sideBar_ is now set.
  if (auto* providers = ProviderMgr::current()) providers->devices().refresh();
}

// Needs an open side bar, which devicesChanged checks before calling. Boxes without a text id get
// no button.
void RCController::fillChooser(const std::vector<Device>& boxes) {
  auto* loader = LayoutLoader::current();
  if (!loader) return;
  std::vector<WidgetPtr> buttons;
  for (const auto& box : boxes) {
    if (!box.id || !box.id->isText()) continue;
    auto button = loader->load<Button>("Button", kChooserButton);
    if (!button) continue;
    button->setText("STB " + box.id->str());
    // The box is captured by value, since the list it comes from is gone by the time of a tap.
    button->onClickCallback = [this, weak = weak_from_this(), box](Button& tapped) {
      if (!weak.expired()) chosen(std::static_pointer_cast<Button>(tapped.shared_from_this()), box);
    };
    buttons.push_back(button);
  }
  sideBar_->setButtonsList(buttons);
  // The buttons are laid out by the list; the chosen box shows focused.
  for (const auto& widget : buttons) {
    auto button = std::static_pointer_cast<Button>(widget);
    // The chosen box is found by its label: a saved id of "A1" matches the button reading "STB
    // A1".
    if (remoteDevice_ && button->labelText() == "STB " + *remoteDevice_) button->setState(FOCUSED_STATE);
  }
}

void RCController::chosen(const ButtonPtr& button, const Device& box) {
  // Both members are copied before the close, whose callback clears them; otherwise the event
  // would carry no callback.
  const auto bar = sideBar_;
  auto callback = chooserCallback_;
  if (bar) bar->close();
  sideBar_ = nullptr;
  chooserCallback_ = nullptr;
  AppController::onEvent<RemoteChooseDeviceEvent>({button, box, std::move(callback)});
  if (const auto parent = button->parent()) {
    for (const auto& sibling : parent->children()) sibling->setState(ACTIVE_STATE);
  }
  button->setState(FOCUSED_STATE);
}

// Saves the choice before anything else, so a waiting callback already finds the box. With a
// callback the interrupted action simply goes on; without one a pop-up confirms the change.
bool RCController::onChooseDevice(const RemoteChooseDeviceArgs& args) {
  if (!args.sender || !args.device || !args.device->id) return false;
  const auto deviceId = args.device->id->str();
  saveChoice(deviceId);
  if (args.callback) {
    args.callback();
    return false;
  }
  PopUpDescription message;
  message.popUpTitle = gettext("remoteDeviceChanged");
  message.popUpMsg = gettext("newDevice") + deviceId;
  AppController::onEvent<DisplayPopUpEvent>(message);
  return false;
}

// --- Commands ------------------------------------------------------------------------------------

bool RCController::command(std::string_view word) {
  if (!remoteDevice_) return false;
  auto url = Url::api("/remote_control").path(word).query("remote_device_uuid", *remoteDevice_);
  MWHelper::send(word, url, lifetime_, nullptr);
  return false;
}

bool RCController::onRemoteFollow(const NoArgs&) {
  // Checked here as well as in command, so that the bar is not hidden when there is no box to
  // follow.
  if (!remoteDevice_) return false;
  command("follow");
  hideBar();
  return false;
}

// Sends the product to the chosen box. Without a choice it opens the chooser and passes itself,
// with the same arguments, as the callback; onChooseDevice saves the box first, so the second pass
// finds it in the settings.
bool RCController::onRemoteStartPlayback(const RemoteStartPlaybackArgs& args) {
  const auto productId = args.metadata ? Record(*args.metadata).id("id") : std::nullopt;
  if (!productId) return false;  // nothing to hand over
  loadChoice();
  if (!remoteDevice_) {
    const auto weak = std::weak_ptr<EventListener>(weak_from_this());
    chooseDevice([this, weak, args] {
      if (!weak.expired()) onRemoteStartPlayback(args);
    });
    return false;
  }
  // Comes after the check for a box, so the overlay stays up while the user is still choosing.
  if (!args.doNotPop) AppController::popOverlayWindow();
  auto url = Url::api("/remote_control/start_playback")
                 .query("remote_device_uuid", *remoteDevice_)
                 .query("product_id", *productId);
  if (args.position) url.query("position", *args.position);
  MWHelper::send("startPlayback", url, lifetime_, nullptr);
  return false;
}

void RCController::resetState() {
  MWHelper::send("setState", Url::api("/remote_control/set_state").query("options[name]", kInactiveState), lifetime_,
                 nullptr);
}

// --- Box state -----------------------------------------------------------------------------------

void RCController::queryState() {
  loadChoice();
  if (!remoteDevice_) return;
  MWHelper::send("getState", Url::api("/remote_control/get_state").query("remote_device_uuid", *remoteDevice_),
                 lifetime_, [this](const HttpResponse& reply) { receiveState(reply); });
}

void RCController::receiveState(const HttpResponse& reply) {
  const auto body = objectOf(reply);
  if (!body) return;
  const Record state(*body);
  // A reply without a name counts as not playing too, and hides the bar.
  if (state.text("name") != "playing") {
    hideBar();
    return;
  }
  if (const auto productId = presentId(state, "product_id")) showBar(*productId);
}

// Shows the bar at once and fills in the name afterwards. The name comes from the category
// provider if it knows the product, otherwise from a request through anyService_. With neither,
// the label keeps its former text.
void RCController::showBar(const Id& productId) {
  if (!remoteBar_) {
    if (auto* loader = LayoutLoader::current()) remoteBar_ = loader->load<RCBar>(kBarLayout);
  }
  if (!remoteBar_) return;
  WindowContext context{remoteBar_, std::nullopt, nlohmann::json::object()};
  AppController::addOverlayWindow(context);
  auto* providers = ProviderMgr::current();
  if (const auto name = providers ? providers->category().getNameForVodId(productId) : std::nullopt) {
    setBarProduct(*name);
    return;
  }
  if (!anyService_) return;
  const auto url = Url::api("/services")
                       .path(*anyService_)
                       .path("items")
                       .path(productId)
                       .query("include_all_profile_contents", true);
  MWHelper::send("getProductName", url, lifetime_, [this](const HttpResponse& reply) {
    const auto body = objectOf(reply);
    if (!body) return;
    if (const auto name = Record(*body).text("name")) setBarProduct(*name);
  });
}

void RCController::setBarProduct(const std::string& name) {
  // The name may arrive after the bar was dropped, and a layout may ask for no label.
  if (!remoteBar_ || !remoteBar_->label()) return;
  remoteBar_->label()->setText(gettext("nowPlaying") + name);
}

void RCController::hideBar() {
  // Also from under a side bar: a box that stopped leaves no bar behind the side bar.
  if (remoteBar_) AppController::removeOverlayWindow(remoteBar_.get());
}

// --- Push channel --------------------------------------------------------------------------------

void RCController::receivePushServer(const HttpResponse& reply) {
  const auto body = objectOf(reply);
  if (!body) return;
  const auto url = Record(*body).text("pushserver_url");
  if (!url) return;
  pushserverUrl_ = url;
  connect();
}

// Runs for the first connection and again on each tick of the reconnect timer. Querying the state
// each time also picks up what the box did while the channel was down.
void RCController::connect() {
  if (!pushserverUrl_) return;
  AppController::native().websocketConnect(*pushserverUrl_);
  loadChoice();
  if (!remoteDevice_) return;
  resetState();
  queryState();
}

void RCController::onWebsocketOpen() {
  wsState_ = ChannelState::Open;
  if (reconnectTimer_) reconnectTimer_->stop();
  reconnectTimer_ = nullptr;
}

void RCController::onWebsocketClose() {
  wsState_ = ChannelState::Closed;
  // Further close events while the timer runs must not start a second one. The timer repeats every
  // 4 seconds until onWebsocketOpen stops it.
  if (reconnectTimer_) return;
  reconnectTimer_ = Timer::every(kReconnectTime, lifetime_, [this] { connect(); });
}

void RCController::onWebsocketMessage(std::string_view text) {
  const auto parsed = Json::parse(text);
  if (!parsed || !parsed->is_object()) return;
  const Record message(*parsed);
  const auto type = message.text("_type");
  if (type == "set_state") handleSetState(message);
  if (type == "RC") handleRemoteCommand(message);
}

// The state sits at the top of the message, while the device, product and speed sit in its args.
// Messages about a box other than the chosen one are ignored.
void RCController::handleSetState(const Record& message) {
  const auto args = message.record("args");
  if (!remoteDevice_ || !args.isObject()) return;
  const auto deviceId = presentId(args, "device_id");
  if (!deviceId || deviceId->str() != *remoteDevice_) return;
  const auto state = present(message.member("state")).asText();
  if (state == "idle" || state == "stopped") {
    hideBar();
    return;
  }
  // Any other state leaves the bar as it was. A paused box can still report "playing" with a speed
  // of 0, which updateControls shows as paused.
  if (state != "playing") return;
  const auto productId = presentId(args, "product_id");
  if (!productId) return;
  showBar(*productId);
  const auto speed = numeric(present(args.member("speed")));
  // Follows showBar, which may have had to load the bar first. Without a readable speed the
  // controls stay as they are.
  if (speed && remoteBar_) remoteBar_->updateControls(*speed);
}

// The hand-over in the other direction: a pushed start_playback makes this device play the
// product.
void RCController::handleRemoteCommand(const Record& message) {
  const auto args = message.record("args");
  if (message.text("command") != "start_playback" || !args.isObject()) return;
  const auto productId = presentId(args, "product_id");
  if (!productId) return;
  // The position arrives in seconds and the event takes milliseconds, so "12.5" becomes 12500. A
  // missing or unreadable position starts from 0.
  const auto position = numeric(present(args.member("position"))).value_or(0);
  AppController::onEvent<PlayProductWithIdEvent>({*productId, position * kMillisecondsPerSecond});
}

}  // namespace ostrel
