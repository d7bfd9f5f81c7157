/*
 * Opens the top bar as an overlay and feeds it from update events until destroyAssets. Listening
 * starts only once the window has turned out to be a TopBarWindow, and stops before that window is
 * destroyed.
 */
#include "features/menu/TopBarController.h"

#include "app/AppController.h"

namespace ostrel {

void TopBarController::index() {
  WindowContext context{window_, std::string(TopBarWindow::kClassName), nlohmann::json::object()};
  window_ = std::dynamic_pointer_cast<TopBarWindow>(AppController::addOverlayWindow(context));
  if (!window_) return;
  window_->setViewController();
  listen(EventKey::Update);
}

bool TopBarController::onUpdate(const UpdateArgs& args) {
  // Set here as well as in setText, because an update without metadata returns before the title is
  // touched.
  if (window_ && args.subLevel) window_->setBackButtonState(*args.subLevel ? ACTIVE_STATE : INACTIVE_STATE);
  if (!args.dataSource || !args.dataSource->metadata) return false;
  if (window_) window_->setText(args.dataSource->meta().text("name").value_or(""), args.subLevel);
  return true;
}

void TopBarController::destroyAssets() {
  stopListening();
  if (window_) window_->destroy();
  window_ = nullptr;
}

}  // namespace ostrel
