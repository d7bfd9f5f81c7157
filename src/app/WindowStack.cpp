/*
 * Keeps the stack of screens, the overlay list and the active window, and carries each change over
 * to the render layers and the input list. Changing or removing a screen swaps the input entries
 * at once and leaves the layers to a cross-fade where one can run. Adding a screen to the input
 * list puts it above the overlays, so the overlays are raised again afterwards. Overlays come and
 * go without a fade.
 */
#include "app/WindowStack.h"

#include <algorithm>

#include "helpers/Log.h"
#include "ui/Effects.h"
#include "ui/LayoutLoader.h"
#include "ui/RenderMgr.h"
#include "ui/input/InputMgr.h"

namespace ostrel {
namespace {

constexpr Color kFullColour{1, 1, 1, 1};

bool listed(const std::vector<WindowPtr>& list, const Window* window) {
  return std::any_of(list.begin(), list.end(), [&](const WindowPtr& w) { return w.get() == window; });
}

// The context's window, built from its class when it has none; null when there is none to be had.
WindowPtr obtain(const WindowContext& context) {
  // A window already in the context wins over its class name, which is what lets a later call
  // reuse the one built before.
  if (context.window) return context.window;
  if (!context.windowCls) return nullptr;
  auto* loader = LayoutLoader::current();
  if (!loader) return nullptr;
  auto built = loader->loadFromJson(*context.windowCls, std::nullopt, Record(context.options));
  auto window = std::dynamic_pointer_cast<Window>(built);
  if (!window) {
    Log::warning("WindowStack: no window of class " + *context.windowCls);
    // An object that is not a Window will have no owner after this call, so it is destroyed here.
    if (built) built->destroy();
  }
  return window;
}

void addInput(const WindowPtr& window) {
  // Null is accepted because there is no active window before the first change, and none below the
  // bottom screen.
  if (auto* input = InputMgr::current(); input && window) input->addWindow(window);
}

void removeInput(const Window* window) {
  if (auto* input = InputMgr::current(); input && window) input->removeWindow(window);
}

void showLayer(const Window& window) {
  if (auto* renderMgr = RenderMgr::current()) renderMgr->addRenderCtx(*window.getRenderCtx());
}

void hideLayer(const Window& window) {
  if (auto* renderMgr = RenderMgr::current()) renderMgr->removeRenderCtx(*window.getRenderCtx());
}

}  // namespace

// The Effects state is shared and outlives a single stack, so it is reset both when a stack begins
// and when it ends.
WindowStack::WindowStack() { Effects::reset(); }

WindowStack::~WindowStack() { Effects::reset(); }

WindowChange WindowStack::changeWindow(WindowContext& context, bool back) {
  // Checked before obtain(), so a refused call builds no window and leaves the context as it was
  // for another try.
  if (Effects::animating()) return {WindowChange::Status::Refused, nullptr};
  auto window = obtain(context);
  if (!window) return {WindowChange::Status::Failed, nullptr};
  context.window = window;
  if (!back && !listed(windows_, window.get())) windows_.push_back(window);
  removeInput(active_.get());
  addInput(window);
  // Showing the window that is already active needs no fade.
  if (window != active_) Effects::fadeOutFadeIn(active_, window, [this] { updateOverlayWindows(); });
  // Worked out before active_ is overwritten. It is null for the first window and when the same
  // one is shown again, so the listener hears only of a real change, and by then active_ is
  // already the new window.
  const auto left = active_ != window ? active_ : nullptr;
  active_ = window;
  window->setActive();
  if (left && onLeft_) onLeft_(left);
  return {WindowChange::Status::Shown, window};
}

WindowPtr WindowStack::removeWindow(const WindowPtr& window) {
  if (!window) return nullptr;
  // The search runs from the top, so the next reverse iterator is the window below: in [A, B, C],
  // removing C finds B, and removing A finds nothing.
  const auto it = std::find(windows_.rbegin(), windows_.rend(), window);
  if (it == windows_.rend()) return nullptr;
  const auto below = std::next(it) != windows_.rend() ? *std::next(it) : nullptr;
  removeInput(window.get());
  addInput(below);
  crossFade(window, below);
  const auto previous = active_;
  active_ = below;
  if (below) below->setActive();
  // A reverse iterator's base() lies one element past it, so the base of the next one is the
  // element to erase: index 2 for C in [A, B, C].
  windows_.erase(std::next(it).base());
  if (previous && previous != below && onLeft_) onLeft_(previous);
  return window;
}

// Going back must not wait for a transition that still runs: that one is cut short, and when the
// flag is held by something else the window below is shown at once.
void WindowStack::crossFade(const WindowPtr& from, const WindowPtr& to) {
  // With no window below there is nothing to fade to, so the layer is simply taken away.
  if (!to) {
    hideLayer(*from);
    return;
  }
  Effects::interruptCrossFade();
  if (!Effects::animating()) {
    Effects::fadeOutFadeIn(from, to, [this] { updateOverlayWindows(); });
    return;
  }
  hideLayer(*from);
  showLayer(*to);
  // No fade brings the window in on this path, so its root gets full colour directly.
  if (to->rootProp()) to->rootProp()->setColor(kFullColour);
  updateOverlayWindows();
}

WindowPtr WindowStack::addOverlayWindow(WindowContext& context, bool back) {
  auto window = obtain(context);
  if (!window) return nullptr;
  context.window = window;
  window->layer()->setOverlay(true);
  if (!back && !listed(overlays_, window.get())) overlays_.push_back(window);
  // This also enters the new overlay in the input list, since it has just been listed.
  updateOverlayWindows();
  showLayer(*window);
  return window;
}

void WindowStack::popOverlayWindow() {
  // With one overlay left nothing happens, which keeps the first in place.
  if (overlays_.size() < 2) return;
  const auto last = overlays_.back();
  removeInput(last.get());
  hideLayer(*last);
  overlays_.pop_back();
}

bool WindowStack::removeOverlayWindow(const Window* window) {
  const auto it =
      std::find_if(overlays_.begin(), overlays_.end(), [&](const WindowPtr& w) { return w.get() == window; });
  if (it == overlays_.end()) return false;
  // Erasing drops the list's own pointer, so this copy keeps the window alive for the two calls
  // that follow.
  const auto keep = *it;
  overlays_.erase(it);
  removeInput(keep.get());
  hideLayer(*keep);
  return true;
}

void WindowStack::updateOverlayWindows() {
  // A copy: a window may leave the list while it is raised.
  const auto overlays = overlays_;
  // Going from oldest to newest leaves the newest on top.
  for (const auto& overlay : overlays) addInput(overlay);
}

void WindowStack::clear() {
  // The members are emptied before anything is destroyed, so a window that reaches back into the
  // stack while being destroyed finds nothing listed and none active.
  const auto overlays = std::move(overlays_);
  const auto windows = std::move(windows_);
  overlays_.clear();
  windows_.clear();
  const auto active = std::move(active_);
  active_ = nullptr;
  for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) (*it)->destroy();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->destroy();
  // A window shown with `back` may be active without being on the stack, so the loops above would
  // miss it.
  if (active) active->destroy();
  Effects::reset();
}

}  // namespace ostrel
