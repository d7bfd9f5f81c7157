#include "app/AppController.h"

#include <cassert>

namespace ostrel {
namespace {

AppController* currentController = nullptr;

}  // namespace

AppController::AppController(NativeHelper& native, HttpClient& http, Preferences& preferences)
    : native_(native), http_(http), preferences_(preferences), settings_(native, preferences) {
  bus_.addOwnHandlers(&sessionEnd_);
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
  if (app.hooks_.clearProviders) app.hooks_.clearProviders();
  if (app.hooks_.startScreens) app.hooks_.startScreens();
}

}  // namespace ostrel
