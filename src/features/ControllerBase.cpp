/*
 * Resolves a click in two steps, first the controller and then its action, and takes down a
 * controller's assets before its content node.
 */
#include "features/ControllerBase.h"

#include "app/AppController.h"
#include "ui/Widget.h"

namespace ostrel {

bool ControllerBase::onClick(const ClickArgs& args) {
  if (!args.sender || !args.sender->controller || !args.sender->action) return false;
  auto target = std::dynamic_pointer_cast<ControllerBase>(AppController::getController(*args.sender->controller));
  if (!target) return false;
  return target->callAction(*args.sender->action, args).value_or(false);
}

std::optional<bool> ControllerBase::callAction(std::string_view, const ClickArgs&) { return std::nullopt; }

void ControllerBase::clear() {
  // Runs first, while `dataSource` is still set for an override that needs it.
  destroyAssets();
  if (!dataSource) return;
  dataSource->destroyChildren();
  dataSource = nullptr;
}

// `shared_from_this` needs a shared_ptr that already owns the controller, so a constructor cannot
// call this.
void ControllerBase::listen(EventKey key) { AppController::addEventListener(key, shared_from_this()); }

void ControllerBase::stopListening() { AppController::get().bus().removeAll(this); }

}  // namespace ostrel
