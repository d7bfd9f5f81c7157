/*
 * Scrolls a list of entries by moving one transform and turns drags into steps that subclasses
 * fill in. A drag passes from onTouchDragStart through initPan and handleDrag to onTouchDragEnd,
 * which measures the fling distance and picks handleDragEnd or checkPaging. Deliberate moves go
 * through placeStrip or moveStrip, which stop the running animation first, while layout passes use
 * placeStripAtRest, which does not. Entry indices count from 1 and must match the order of the
 * vector; a selection of 0 means none. Loops that set entry states walk a copy of the list.
 */
#include "widgets/carousels/CarouselBase.h"

#include <algorithm>
#include <cmath>

#include "app/AppController.h"

namespace ostrel {
namespace {

Seconds secondsOf(const Record& options, std::string_view key, Seconds fallback) {
  if (const auto value = options.number(key)) return Seconds(*value);
  return fallback;
}

}  // namespace

void CarouselBase::initialize(const Record& options) {
  Widget::initialize(options);
  // The raw values are kept because one that depends on the carousel's size can be resolved only
  // in calculateDimensions. Until then a plain length is used as it stands and anything else
  // counts as 0.
  transformOffsetXDefault = layoutValueOf(options.member("transformOffsetX"));
  transformOffsetYDefault = layoutValueOf(options.member("transformOffsetY"));
  nextElementOffsetDefault = layoutValueOf(options.member("nextElementOffset"));
  moveSpeed = options.number("moveSpeed").value_or(kDefaultMoveSpeed);
  bounceInterval = secondsOf(options, "bounceInterval", kDefaultInterval);
  moveToSelectedInterval = secondsOf(options, "moveToSelectedInterval", kDefaultInterval);
  dragEndInterval = secondsOf(options, "dragEndInterval", kDefaultInterval);
  focusOffset = options.number("focusOffset").value_or(kDefaultFocusOffset);
  transformOffsetX = asLength(transformOffsetXDefault).value_or(0);
  transformOffsetY = asLength(transformOffsetYDefault).value_or(0);
  selectedItemIndex = 0;

  transform = Prop::create();
  transform->link(Link::Transform, rootProp());
  placeStripAtRest();
  getInputCtx().addProp(rootProp());
}

void CarouselBase::calculateDimensions() {
  Widget::calculateDimensions();
  if (width) {
    // A value that does not resolve to a length leaves the previous offset in place.
    if (const auto x = asLength(resolve(transformOffsetXDefault, *width))) transformOffsetX = *x;
  }
  if (height) {
    if (const auto y = asLength(resolve(transformOffsetYDefault, *height))) transformOffsetY = *y;
  }
  placeStripAtRest();
}

void CarouselBase::applyDimensions() {
  Widget::applyDimensions();
  placeStripAtRest();
}

void CarouselBase::attachTo(Widget& parent, std::optional<double> x, std::optional<double> y,
                            std::optional<std::vector<Link>> attrLinks) {
  if (rootProp()) rootProp()->setLocation({static_cast<float>(x.value_or(0)), static_cast<float>(y.value_or(0))});
  placeStripAtRest();
  Widget::attachTo(parent, x, y, std::move(attrLinks));
}

void CarouselBase::detach() {
  Widget::detach();
  // Attaching again therefore starts at rest with nothing selected.
  selectedItemIndex = 0;
  placeStripAtRest();
}

Vec2 CarouselBase::restPosition() const {
  return {static_cast<float>(transformOffsetX), static_cast<float>(transformOffsetY)};
}

Vec2 CarouselBase::stripPosition() const { return transform ? transform->location() : Vec2{}; }

void CarouselBase::placeStrip(Vec2 to) {
  stopStripMotion();
  if (transform) transform->setLocation(to);
}

void CarouselBase::placeStripAtRest() {
  // Unlike placeStrip, this leaves stripMotion_ alone, so a layout pass does not trigger the end
  // report of a running motion.
  if (transform) transform->setLocation(restPosition());
}

void CarouselBase::moveStrip(Vec2 to, Seconds time, Ease curve, std::function<void()> done) {
  // Comes before the transform check, so the previous motion ends and reports even when no new one
  // can start.
  stopStripMotion();
  if (!transform) return;
  stripMotion_ = Animation::location(lifetime(), transform, to, time, curve);
  // Runs for an interrupted motion too, so `done` must not assume that the strip reached `to`.
  if (done) stripMotion_->onStop(std::move(done));
}

void CarouselBase::stopStripMotion() {
  // Taken out first: the stop listener may start the next motion.
  const auto running = std::move(stripMotion_);
  stripMotion_ = nullptr;
  if (running) running->stop();
}

void CarouselBase::runEachFrame(std::function<Step()> step) {
  stopFrameTask();
  frameTask_ = FrameTask::start(lifetime(), std::move(step));
}

void CarouselBase::stopFrameTask() {
  if (frameTask_) frameTask_->stop();
  frameTask_ = nullptr;
}

std::optional<Velocity> CarouselBase::hostVelocity() {
  if (!AppController::current()) return std::nullopt;
  return AppController::native().getVelocity();
}

// --- entries -------------------------------------------------------------------------------------

void CarouselBase::addItem(const CarouselItemPtr& item) {
  if (!item || destroyed()) return;
  carouselItems.push_back(item);
  // Read after the push, so the count is already the new entry's 1-based index: the first entry
  // gets 1.
  item->index = itemsCount();
  item->attachTo(*this, 0, 0);
}

// Removing the second of four entries renumbers the last two to 2 and 3 and moves nothing.
// Removing the fourth moves the strip at once to entry 3, the new last one. An item that is not in
// the list is ignored.
void CarouselBase::removeItem(const CarouselItemPtr& item, bool skipMove) {
  const auto found = std::find(carouselItems.begin(), carouselItems.end(), item);
  if (!item || found == carouselItems.end()) return;
  const auto position = static_cast<std::size_t>(found - carouselItems.begin());
  const bool wasLast = position + 1 == carouselItems.size();
  item->detach();
  item->destroy();
  // `item` may refer to the very element erased here, as it does when clear passes back(), so it
  // must not be used after this line.
  carouselItems.erase(found);
  renumberFrom(position);
  if (skipMove || !wasLast) return;
  if (carouselItems.empty()) {
    // Nothing left to select: no index without an entry reaches the delegate.
    selectedItemIndex = 0;
    placeStrip(restPosition());
    return;
  }
  moveToItem(itemsCount(), Motion::Immediate);
}

void CarouselBase::renumberFrom(std::size_t position) {
  for (auto i = position; i < carouselItems.size(); ++i) carouselItems[i]->index = static_cast<int>(i) + 1;
}

void CarouselBase::clear() {
  while (!carouselItems.empty()) removeItem(carouselItems.back(), true);
  // Leaves the selection on the first entry to be added next, whereas emptying the list through
  // removeItem without skipMove leaves 0.
  selectedItemIndex = 1;
}

double CarouselBase::getItemOffsetForIndex(int) const { return 0; }

CarouselItemPtr CarouselBase::itemAt(int index) const {
  // Also turns away 0, so looking up an empty selection gives null.
  if (index < 1 || index > itemsCount()) return nullptr;
  return carouselItems[static_cast<std::size_t>(index) - 1];
}

void CarouselBase::focusItemWithIndex(int index) {
  if (state() == INACTIVE_STATE || !itemAt(index)) return;
  const auto items = carouselItems;  // a state hook may change the list
  for (const auto& item : items) {
    if (item->index == index) {
      item->setState(FOCUSED_STATE);
    } else if (item->state() == FOCUSED_STATE) {
      item->setState(ACTIVE_STATE);
    }
  }
}

void CarouselBase::showItems() {
  for (const auto& item : carouselItems) item->setHidden(false);
}

void CarouselBase::hideItems(bool keepSelected) {
  for (const auto& item : carouselItems) item->setHidden(true);
  if (!keepSelected) return;
  if (selectedItemIndex == 0) selectedItemIndex = 1;
  if (const auto selected = itemAt(selectedItemIndex)) selected->setHidden(false);
}

void CarouselBase::setItemsState(int state) {
  const auto items = carouselItems;
  for (const auto& item : items) item->setState(state);
}

// --- binding -------------------------------------------------------------------------------------

std::shared_ptr<TreeNodeListenerInterface> CarouselBase::asListener() {
  // Shares ownership with the widget while pointing at its listener base, so both count as one
  // object for lifetime.
  return {shared_from_this(), static_cast<TreeNodeListenerInterface*>(this)};
}

// Unsubscribes from the old node before clearing, then binds the new one. Null is accepted and
// just unbinds; followDataSource ignores null and keeps the entries.
void CarouselBase::setDataSource(const TreeNodePtr& node) {
  if (dataSource_) dataSource_->removeListener(static_cast<TreeNodeListenerInterface*>(this));
  clear();
  dataSource_ = node;
  if (dataSource_) dataSource_->addListener(asListener());
}

void CarouselBase::followDataSource(const TreeNodePtr& node) {
  if (!node || node == dataSource_) return;
  if (dataSource_) dataSource_->removeListener(static_cast<TreeNodeListenerInterface*>(this));
  dataSource_ = node;
  dataSource_->addListener(asListener());
}

// --- states --------------------------------------------------------------------------------------

bool CarouselBase::mayLeaveFocused() {
  const auto delegate = delegate_.lock();
  // The delegate is held weakly, so one that has gone counts as none and leaving is allowed.
  return !delegate || delegate->carouselCanExitState(*this, FOCUSED_STATE);
}

void CarouselBase::setState(int state) {
  const int current = this->state();
  if (current == FOCUSED_STATE && state != FOCUSED_STATE) {
    // A refusal returns before anything changes, previousState_ included. Once allowed,
    // exitFocused runs while state() still reads FOCUSED.
    if (!mayLeaveFocused()) return;
    exitFocused();
  }
  // The hooks read the state they leave from previousState().
  previousState_ = current;
  Widget::setState(state);
}

void CarouselBase::runState(int state) {
  switch (state) {
    case ACTIVE_STATE:
      onActiveState();
      break;
    case INACTIVE_STATE:
      onInactiveState();
      break;
    case FOCUSED_STATE:
      onFocusedState();
      break;
    default:
      break;
  }
}

// --- touches -------------------------------------------------------------------------------------

std::optional<TouchAnswer> CarouselBase::onTouchDragStart(const GestureEvent& event) {
  // DIR_NONE accepts a drag along either axis. Declining here leaves didStartDrag unset, so the
  // later drag and end events are declined as well.
  if (direction != DIR_NONE && direction != event.direction) return TouchAnswer::Decline;
  didStartDrag = true;
  initPan(event.x, event.y, event.direction);
  return TouchAnswer::Take;
}

std::optional<TouchAnswer> CarouselBase::onTouchDrag(const GestureEvent& event) {
  if (!didStartDrag) return TouchAnswer::Decline;
  handleDrag(event.x, event.y, event.direction);
  return TouchAnswer::Take;
}

std::optional<TouchAnswer> CarouselBase::onTouchDragEnd(const GestureEvent& event) {
  if (!didStartDrag) return TouchAnswer::Decline;
  const auto keep = shared_from_this();  // the delegate may drop the carousel
  const double distance = calculateMoveDistance(event.direction);
  // The distance is signed by direction, hence the absolute value; exactly 25 pixels already
  // flings.
  if (std::abs(distance) >= kFlingThreshold) {
    handleDragEnd(distance, event.direction);
    didStartDrag = false;
  } else {
    didStartDrag = false;
    checkPaging();
  }
  return TouchAnswer::Take;
}

void CarouselBase::initPan(double x, double y, Direction) {
  // The finger takes the strip: whatever moved it stops where it stands.
  if (followsFinger()) stopStripMotion();
  const Vec2 strip = transform ? transform->worldLocation() : Vec2{};
  const Vec2 root = rootProp() ? rootProp()->worldLocation() : Vec2{};
  initialPosX = strip.x;
  initialPosY = strip.y;
  // Chosen so that the finger's x plus panX is the strip's position within the carousel. With the
  // root at 100, the strip at 80 and the finger at 150, panX is -170: the sum is -20 now and -10
  // once the finger reaches 160.
  panX = strip.x - x - root.x;
  panY = strip.y - y - root.y;
  tellDelegate([this](CarouselDelegate& d) { d.carouselDidStartDrag(*this); });
}

double CarouselBase::distanceForVelocity(std::optional<double> velocity) const {
  // At the default speed a velocity of 1.9 gives 0, while 2 gives 30 and -3 gives -45. No velocity
  // counts as standing still.
  if (!velocity || std::abs(*velocity) < kMinVelocity) return 0;
  return moveSpeed * *velocity;
}

// --- teardown ------------------------------------------------------------------------------------

void CarouselBase::destroy() {
  if (destroyed()) return;
  // Unsubscribed first, so that no change of the node reaches a carousel half torn down.
  if (dataSource_) dataSource_->removeListener(static_cast<TreeNodeListenerInterface*>(this));
  stopFrameTask();
  if (stripMotion_) stripMotion_->cancel();
  stripMotion_ = nullptr;
  // Copied before the base teardown, so each entry is still destroyed here even if that teardown
  // alters the list.
  const auto items = carouselItems;
  Widget::destroy();
  for (const auto& item : items) item->destroy();
  carouselItems.clear();
  if (transform) transform->unlinkAll();
  transform = nullptr;
  dataSource_ = nullptr;
  delegate_.reset();
}

}  // namespace ostrel
