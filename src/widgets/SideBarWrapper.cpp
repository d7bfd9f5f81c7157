/*
 * Runs a side bar as an overlay window, from loading its layout to its delayed destruction.
 * Opening registers the window, stores the owner's callback and then fills in the metadata, which
 * also pushes the first level that later button lists go into. Calls about buttons and levels are
 * forwarded to the bar inside and do nothing when the layout has none. Closing, by the owner or by
 * a tap outside the bar, hides and unregisters the window at once, tells the owner, and leaves
 * destruction to a frame task.
 */
#include "widgets/SideBarWrapper.h"

#include <utility>

#include "app/AppController.h"
#include "engine/FrameTask.h"
#include "ui/LayoutLoader.h"
#include "widgets/MovieDetails.h"

namespace ostrel {

SideBarWrapperPtr SideBarWrapper::open(std::optional<std::string_view> variant, const Record& metadata,
                                       ClosedCallback onClosed) {
  auto* loader = LayoutLoader::current();
  if (!loader) return nullptr;
  auto wrapper = loader->load<SideBarWrapper>("SideBarWrapper", variant);
  if (!wrapper) return nullptr;
  if (AppController::current()) {
    WindowContext context{wrapper, std::nullopt, nlohmann::json::object()};
    AppController::addOverlayWindow(context);
  }
  wrapper->onClosed = std::move(onClosed);
  wrapper->setMetadata(metadata);
  return wrapper;
}

void SideBarWrapper::initialize(const Record& options) {
  Window::initialize(options);
  getInputCtx().addProp(rootProp());
}

void SideBarWrapper::setMetadata(const Record& metadata) {
  visible_ = true;
  if (auto* pane = dynamic_cast<MovieDetails*>(details().get())) pane->setMovie(metadata);
  const auto bar = sideBar();
  auto* loader = LayoutLoader::current();
  if (!bar || !loader) return;
  if (const auto level = loader->loadFromJson(kLevelClass)) bar->pushLevel(level);
}

void SideBarWrapper::setButtonsList(const std::vector<WidgetPtr>& buttonsList) {
  if (const auto bar = sideBar()) bar->setButtonsList(buttonsList);
}

bool SideBarWrapper::pushSideBarLevel(const WidgetPtr& level) {
  const auto bar = sideBar();
  // With a limit of 3, a push onto two levels goes through, while a push onto three returns false
  // and leaves the bar unchanged.
  if (!bar || bar->levels().size() >= SideBar::kMaxLevels) return false;
  return bar->pushLevel(level);
}

void SideBarWrapper::popSideBarLevel() {
  const auto bar = sideBar();
  if (!bar) return;
  bar->popLevel();
  // The scroller was last seated on the popped column, so its range and element must be set again
  // for the one now current.
  bar->resetElement();
}

std::size_t SideBarWrapper::levelsCount() const {
  const auto bar = sideBar();
  return bar ? bar->levels().size() : 0;
}

void SideBarWrapper::clearButtonsList() {
  if (const auto bar = sideBar()) bar->clearButtonsList();
}

bool SideBarWrapper::close() {
  if (closed_ || destroyed()) return false;
  // Set before the callback runs, so a nested or repeated close() returns false instead of
  // notifying twice.
  closed_ = true;
  visible_ = false;
  // Holds the wrapper alive until the frame task has run, even if the owner drops its pointer in
  // the callback.
  auto keep = std::static_pointer_cast<SideBarWrapper>(shared_from_this());
  if (AppController::current()) AppController::removeOverlayWindow(this);
  if (const auto closed = std::exchange(onClosed, nullptr)) closed();
  // The handler that closed it may still be running on one of its buttons.
  FrameTask::start(lifetime(), [keep] {
    keep->destroy();
    return Step::Done;
  });
  return true;
}

bool SideBarWrapper::closeInFront(SideBarWrapperPtr& field) {
  if (!field || !field->visible() || !AppController::isTopOverlay(field.get())) return false;
  const auto bar = field;  // the owner's closed callback may forget it first
  bar->close();
  field = nullptr;
  return true;
}

// A tap that no part of the bar took fell outside it.
std::optional<TouchAnswer> SideBarWrapper::onTouchTap(const GestureEvent&) {
  close();
  return TouchAnswer::Take;
}
std::optional<TouchAnswer> SideBarWrapper::onTouchLongHold(const GestureEvent&) { return TouchAnswer::Swallow; }
std::optional<TouchAnswer> SideBarWrapper::onTouchDragStart(const GestureEvent&) { return TouchAnswer::Take; }
std::optional<TouchAnswer> SideBarWrapper::onTouchDrag(const GestureEvent&) { return TouchAnswer::Take; }
std::optional<TouchAnswer> SideBarWrapper::onTouchDragEnd(const GestureEvent&) { return TouchAnswer::Take; }

void SideBarWrapper::destroy() {
  if (destroyed()) return;
  visible_ = false;
  Window::destroy();
  // Destroying the window without close() drops the callback here without calling it.
  onClosed = nullptr;
}

}  // namespace ostrel
