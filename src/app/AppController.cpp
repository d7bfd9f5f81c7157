#include "app/AppController.h"

#include <cassert>

#include "app/ClosesOnBack.h"
#include "app/PopUp.h"

#include "ui/RenderMgr.h"
#include "ui/ResourceMgr.h"
#include "ui/input/InputMgr.h"

namespace ostrel {
namespace {

AppController* currentController = nullptr;

KeyboardHost::Device keyboardDevice(const device::Facts& facts) {
  return {device::isiOS(facts), device::profile(facts) == device::kTablet,
          static_cast<double>(device::screenHeight(facts))};
}

}  // namespace

// The application's answers to the events that no controller handles.
struct AppController::OwnHandlers final : EventListener,
                                          DisplayPopUpEvent::Handler,
                                          HidePopUpEvent::Handler,
                                          LoadingStartedEvent::Handler,
                                          LoadingFinishedEvent::Handler,
                                          ShowKeyboardEvent::Handler,
                                          HideKeyboardEvent::Handler {
  explicit OwnHandlers(AppController& owner) : app(owner) {}

  bool onDisplayPopUp(const PopUpDescription& description) override {
    app.popUps_.onDisplayPopUp(description);
    return true;
  }
  bool onHidePopUp(const SenderArgs&) override {
    app.popUps_.onHidePopUp();
    return true;
  }
  bool onLoadingStarted(const NoArgs&) override {
    app.popUps_.onLoadingStarted();
    return true;
  }
  bool onLoadingFinished(const NoArgs&) override {
    app.popUps_.onLoadingFinished();
    return true;
  }
  bool onShowKeyboard(const KeyboardArgs& args) override {
    app.keyboard_.onShowKeyboard(args);
    return true;
  }
  bool onHideKeyboard(const KeyboardArgs& args) override {
    app.keyboard_.onHideKeyboard(args);
    return true;
  }

  AppController& app;
};

AppController::AppController(NativeHelper& native, HttpClient& http, Preferences& preferences, SoftKeyboard* keyboard,
                             const device::Facts& device)
    : native_(native),
      http_(http),
      preferences_(preferences),
      profile_(device::profile(device)),
      settings_(native, preferences),
      keyboard_(keyboard, keyboardDevice(device),
                [this]() -> WidgetPtr {
                  if (auto popUp = popUps_.activePopUpWindow()) return popUp;
                  return windows_.getActiveWindow();
                }),
      popUps_(windows_, keyboard_),
      history_(windows_),
      own_(std::make_unique<OwnHandlers>(*this)),
      iOS_(device::isiOS(device)),
      canDisplayKeyboard_(device::canDisplayKeyboard(device)) {
  bus_.addOwnHandlers(&sessionEnd_);
  bus_.addOwnHandlers(own_.get());
  windows_.setOnLeft([this](const WindowPtr& left) { keyboard_.releaseFieldIn(*left); });
}

AppController::~AppController() {
  if (currentController == this) currentController = nullptr;
}

AppController* AppController::current() { return currentController; }

void AppController::setCurrent(AppController* controller) { currentController = controller; }

AppController& AppController::get() {
  assert(currentController && "no client is alive");
  return *currentController;
}

void AppController::getCustomerInfo() {
  if (const auto& request = get().hooks_.requestCustomerInfo) request();
}

std::size_t AppController::memoryInUseKb() {
  const auto& measure = get().hooks_.memoryInUseKb;
  return measure ? measure() : 0;
}

bool AppController::onBackButtonPressed() {
  auto& app = get();
  if (app.keyboard_.keyboardVisible()) {
    app.keyboard_.setKeyboardVisible(false);
    return true;
  }
  const auto takenAbove = [&app] {
    if (app.hooks_.backTakenAbove) app.hooks_.backTakenAbove();
    return true;
  };
  // The back key only hides a cancellable pop-up: its cancel callback belongs to a tap outside it.
  if (const auto popUp = app.popUps_.getActivePopUp()) {
    if (popUp->cancellable()) onEvent<HidePopUpEvent>({std::dynamic_pointer_cast<Widget>(popUp)});
    return takenAbove();
  }
  // Only the overlay in front: a side bar under the remote-control bar is not, and the screen goes
  // back instead, taking the side bar with it.
  if (const auto& overlays = app.windows_.getOverlayWindows(); !overlays.empty()) {
    const auto top = overlays.back();  // closing it takes it off the list
    auto* bar = dynamic_cast<ClosesOnBack*>(top.get());
    if (bar && bar->closeOnBack()) return takenAbove();
  }
  return onEvent<BackEvent>({});
}

void AppController::restartApp() {
  auto& app = get();
  app.flushAppData();
  // Only a restart ends the login; a client that merely closes keeps a kept session for its next start.
  app.settings_.endSession();
  if (app.hooks_.startScreens) app.hooks_.startScreens({});
}

void AppController::nextSubscriber(std::function<void()> signedIn) {
  auto& app = get();
  app.flushAppData();
  // The last subscriber's settings are not the next one's, even for the moment before they are set.
  app.settings_.forgetCurrent();
  if (app.hooks_.startScreens) app.hooks_.startScreens(std::move(signedIn));
}

void AppController::flushAppData() {
  // Nothing of the ended login reaches the next: its replies and timers are dropped with it.
  session_.renew();
  native_.websocketClose();
  native_.stopRadio();
  native_.removeTrailerView();
  keyboard_.hideKeyboard();
  if (auto* input = InputMgr::current()) input->clear();
  if (auto* render = RenderMgr::current()) render->clear();
  if (auto* resources = ResourceMgr::current()) resources->clear();
  customerInfo_ = nlohmann::json::object();
  controllers_.clearAll();
  keyboard_.clear();
  popUps_.clear();
  history_.clear();
  windows_.clear();
  if (hooks_.clearProviders) hooks_.clearProviders();
  bus_.clear();
}

}  // namespace ostrel
