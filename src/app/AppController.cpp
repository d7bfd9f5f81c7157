#include "app/AppController.h"

#include <cassert>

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
      settings_(native, preferences),
      keyboard_(keyboard, keyboardDevice(device),
                [this]() -> WidgetPtr {
                  if (auto popUp = popUps_.activePopUpWindow()) return popUp;
                  return windows_.getActiveWindow();
                }),
      popUps_(windows_, keyboard_),
      history_(windows_),
      own_(std::make_unique<OwnHandlers>(*this)) {
  bus_.addOwnHandlers(&sessionEnd_);
  bus_.addOwnHandlers(own_.get());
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

void AppController::restartApp() {
  auto& app = get();
  app.session_.renew();
  app.controllers_.clearAll();
  app.bus_.clear();
  app.customerInfo_ = nlohmann::json::object();
  app.settings_.endSession();
  app.keyboard_.clear();
  app.popUps_.clear();
  app.history_.clear();
  app.windows_.clear();
  if (app.hooks_.clearProviders) app.hooks_.clearProviders();
  if (app.hooks_.startScreens) app.hooks_.startScreens();
}

}  // namespace ostrel
