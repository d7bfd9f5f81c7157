/*
 * Keeps the open views in a vector and a weak reference to the one shown. Push and pop both end in
 * changeActiveView, which moves that reference when the incoming fade stops, or at once if no fade
 * begins, so for a while the vector's top and the active view can differ. The transition flag held
 * through Effects makes both calls return early meanwhile. The fade callbacks hold weak references
 * and do nothing once their stack or view is gone.
 */
#include "features/vod/CategoryViewStack.h"

#include <utility>

#include "app/AppController.h"
#include "data/DataEvents.h"
#include "engine/Animation.h"
#include "ui/Effects.h"
#include "ui/LayoutLoader.h"

namespace ostrel {

CategoryViewStack::CategoryViewStack(const WidgetPtr& window, const WidgetPtr& mainView, Hooks hooks)
    : window_(window), mainView_(mainView), hooks_(std::move(hooks)), activeView_(mainView) {}

void CategoryViewStack::pushCategoryView(const TreeNodePtr& node) {
  auto* loader = LayoutLoader::current();
  if (!node || !loader || Effects::animating()) return;
  const auto view = loader->load<CategoryView>(CategoryView::kClassName);
  if (!view) return;
  view->setHost(shared_from_this());
  view->setDataSource(node);
  views_.push_back(view);
  changeActiveView(view);
}

bool CategoryViewStack::popCategoryView() {
  if (Effects::animating()) return true;
  if (views_.empty()) return false;
  // The top view goes before the change: a fade begun on it would end with it, unheard, and leave
  // the views and the windows waiting for a change that never finishes.
  closeTop();
  if (views_.empty()) {
    // With the main view gone changeActiveView returns at once, yet the hook and the event below
    // still run.
    changeActiveView(mainView_.lock());
    if (hooks_.resetLastUnlocked) hooks_.resetLastUnlocked();
    const auto service = hooks_.selectedService ? hooks_.selectedService() : nullptr;
    if (service) AppController::onEvent<UpdateEvent>({service, false});
    return true;
  }
  changeActiveView(views_.back());
  return true;
}

void CategoryViewStack::closeTop() {
  // The top view vanishes at once rather than fading out.
  const auto top = views_.back();
  // The local pointer keeps the view alive after it leaves the vector, so it can still be detached
  // and destroyed.
  views_.pop_back();
  top->detach();
  top->destroy();
}

// A push fades the old view out while the new one fades in. After a pop the old top is already
// destroyed, so the check on the current view skips its fade and only the incoming view has one.
void CategoryViewStack::changeActiveView(const WidgetPtr& next) {
  const auto window = window_.lock();
  if (!window || !next) return;
  const auto weak = weak_from_this();
  // The fades hold the transition flag while they run; one whose view goes mid-way lets it go.
  if (const auto current = activeView_.lock(); current && current != next && !current->destroyed()) {
    if (auto out = Effects::fadeOut(current, 0, kFadeTime)) {
      Effects::holdWhile(out);
      out->onStop([old = std::weak_ptr<Widget>(current)] {
        if (const auto view = old.lock(); view && !view->destroyed()) view->detach();
      });
    } else {
      current->detach();
    }
  }
  next->attachTo(*window, 0, 0);
  const auto arrived = [weak, view = std::weak_ptr<Widget>(next)] {
    const auto stack = weak.lock();
    const auto shown = view.lock();
    if (!stack || !shown || shown->destroyed()) return;
    // Set on arrival, so until then isActiveView is false for the incoming view.
    stack->activeView_ = shown;
    if (const auto category = std::dynamic_pointer_cast<CategoryView>(shown)) category->setActive();
  };
  if (auto in = Effects::fadeIn(next, 1, kFadeTime)) {
    Effects::holdWhile(in);
    in->onStop(arrived);
  } else {
    arrived();
  }
}

void CategoryViewStack::setRadioInfo(const Station& station) {
  // The cast gives null while the menu's own view is shown, and the station is then not drawn.
  const auto view = std::dynamic_pointer_cast<CategoryView>(activeView_.lock());
  if (!view) return;
  view->setRadioInfo(station.cover, station.name);
}

void CategoryViewStack::clearRadioInfo() {
  for (const auto& view : views_) view->clearRadioInfo();
}

void CategoryViewStack::destroyAll() {
  while (!views_.empty()) closeTop();
}

bool CategoryViewStack::isActiveView(const CategoryView& view) const { return activeView_.lock().get() == &view; }

std::optional<std::string> CategoryViewStack::radioCover() const {
  const auto station = hooks_.station ? hooks_.station() : std::nullopt;
  if (!station) return std::nullopt;
  return station->cover;
}

std::shared_ptr<CarouselItem> CategoryViewStack::itemForIndex(CarouselBase& list, int index) {
  return hooks_.itemForIndex ? hooks_.itemForIndex(list, index) : nullptr;
}

}  // namespace ostrel
