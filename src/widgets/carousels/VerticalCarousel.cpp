/*
 * Keeps a column of entries in which a gap of gapLength separates the entries scrolled past from
 * the one in focus and those below it. The split is not stored: passedAt derives it from the
 * strip's y, and calculateOffsets places and lights the entries from it, so a change of the
 * strip's position or of the list must be followed by that call. seek does so on every frame of a
 * motion, handleDrag on every touch move. A fling ends in checkPaging, which snaps the strip to a
 * stop and reports the selection.
 */
#include "widgets/carousels/VerticalCarousel.h"

#include <algorithm>
#include <cmath>

#include "app/AppController.h"
#include "widgets/carousels/TwoLineCarouselButton.h"

namespace ostrel {

void VerticalCarousel::initialize(const Record& options) {
  CarouselBase::initialize(options);
  gapDefault = layoutValueOf(options.member("gapLength"));
  visibleElements = std::max(1, static_cast<int>(options.number("visibleElements").value_or(1)));
  firstSelected = std::max(1, static_cast<int>(options.number("firstSelected").value_or(1)));
  direction = DIR_VERTICAL;
}

void VerticalCarousel::calculateDimensions() {
  CarouselBase::calculateDimensions();
  if (!height) return;
  gapLength = asLength(percentToLength(gapDefault, *height));
  nextElementOffset = asLength(resolve(nextElementOffsetDefault, *height));
}

void VerticalCarousel::applyDimensions() {
  CarouselBase::applyDimensions();
  if (selectedItemIndex > 1) moveToItem(selectedItemIndex, Motion::Immediate);
}

void VerticalCarousel::attachTo(Widget& parent, std::optional<double> x, std::optional<double> y,
                                std::optional<std::vector<Link>> attrLinks) {
  CarouselBase::attachTo(parent, x, y, std::move(attrLinks));
  // moveToItem refuses to work on a detached list, so the base attaches first and a selection made
  // earlier takes effect here.
  if (itemsCount() > 1) {
    moveToItem(std::max(selectedItemIndex, 1), Motion::Immediate);
    return;
  }
  selectedItemIndex = 1;
  focusItemWithIndex(1);
}

// --- placement -----------------------------------------------------------------------------------

int VerticalCarousel::passedAt(double y) const {
  if (!hasGeometry() || y >= transformOffsetY) return 0;
  // With a pitch of 100 and the strip 200 above its rest position, two entries are passed, leaving
  // the margin aside. The cap at one below the count keeps the last entry in focus however far the
  // strip is pulled up.
  const int passed = static_cast<int>(std::floor((transformOffsetY - y + kPassedMarginPx) / *nextElementOffset));
  return std::clamp(passed, 0, std::max(itemsCount() - 1, 0));
}

double VerticalCarousel::getItemOffsetForIndex(int index) const {
  if (!hasGeometry()) return 0;
  // With a pitch of 100, a gap of 50 and two entries passed, entries 1 and 2 stand at 0 and 100
  // and entry 3 at 250. The strip is 200 up by then, so entry 3 shows 50 below the strip's rest
  // position.
  const double slot = (index - 1) * *nextElementOffset;
  return index <= passedAt(stripPosition().y) ? slot : slot + *gapLength;
}

void VerticalCarousel::calculateOffsets() {
  const int focus = passedAt(stripPosition().y) + 1;
  // Walks a copy, so a setState that changes the list cannot upset the loop.
  const auto items = carouselItems;
  for (const auto& item : items) {
    if (item->rootProp()) item->rootProp()->setLocation({0, static_cast<float>(getItemOffsetForIndex(item->index))});
    // INACTIVE entries are placed but not lit. The test against the wanted state spares repeated
    // setState calls, as this runs on every frame of a motion.
    if (!shouldMoveWhenSelected || item->state() == INACTIVE_STATE) continue;
    const int wanted = item->index == focus ? FOCUSED_STATE : ACTIVE_STATE;
    if (item->state() != wanted) item->setState(wanted);
  }
}

// --- entries -------------------------------------------------------------------------------------

void VerticalCarousel::addItem(const CarouselItemPtr& item) {
  CarouselBase::addItem(item);
  calculateOffsets();
}

void VerticalCarousel::addItemAtIndex(const CarouselItemPtr& item, int index) {
  if (!item || destroyed()) return;
  // The index is brought into 1 to count + 1, the last meaning an append; the entries from there
  // on are renumbered.
  const auto at = static_cast<std::size_t>(std::clamp(index, 1, itemsCount() + 1) - 1);
  carouselItems.insert(carouselItems.begin() + static_cast<std::ptrdiff_t>(at), item);
  for (auto i = at; i < carouselItems.size(); ++i) carouselItems[i]->index = static_cast<int>(i) + 1;
  item->attachTo(*this, 0, 0);
  // An entry put at or above the selection pushes it down: with entry 3 selected, an insert at 2
  // makes it entry 4, so the move goes to 4 to stay on the same entry.
  if (item->index <= selectedItemIndex) {
    moveToItem(selectedItemIndex + 1, Motion::Immediate);
  } else if (isAttached()) {
    calculateOffsets();
  }
}

void VerticalCarousel::removeItem(const CarouselItemPtr& item, bool skipMove) {
  CarouselBase::removeItem(item, skipMove);
  if (isAttached()) calculateOffsets();
}

// --- data ----------------------------------------------------------------------------------------

void VerticalCarousel::itemsChanged(const ItemsChanged& change) {
  if (!dataSource()) return;
  const auto slice = dataSource()->getData(change.pos + 1, change.length);
  addItems(slice.start, slice.nodes);
}

void VerticalCarousel::addItems(int startPos, const std::vector<TreeNodePtr>& results) {
  const int count = static_cast<int>(results.size());
  const int n = itemsCount();
  if (startPos - 1 + count <= n) return;
  const auto keep = shared_from_this();
  for (int i = std::max(startPos, n + 1); i <= startPos + count - 1; ++i) {
    const auto& node = results[static_cast<std::size_t>(i - startPos)];
    if (!node) continue;
    const auto delegate = getDelegate();
    if (!delegate) return;
    const auto item = delegate->getItemForIndex(*this, i);
    if (!item) continue;
    // Set before addItem, whose calculateOffsets leaves the state of INACTIVE entries alone.
    item->setState(ACTIVE_STATE);
    if (auto* twoLine = dynamic_cast<TwoLineCarouselButton*>(item.get()))
      twoLine->setSubText(node->meta().text("subText"));
    addItem(item);
    if (item->index == 1) focusItemWithIndex(1);
    // Waits for the entry firstSelected to arrive, and gives way if a later entry has been
    // selected meanwhile.
    if (item->index == firstSelected && selectedItemIndex <= 1) selectFirst();
  }
}

void VerticalCarousel::selectFirst() {
  // A list that is not on the screen yet takes its selection when it is attached.
  if (!isAttached()) {
    selectedItemIndex = firstSelected;
    return;
  }
  moveToItem(firstSelected, Motion::Immediate);
}

// --- moves ---------------------------------------------------------------------------------------

void VerticalCarousel::seek(double y, Seconds time, Ease curve, std::function<void()> done) {
  moveStrip({static_cast<float>(transformOffsetX), static_cast<float>(y)}, time, curve, std::move(done));
  // The gap follows the focus while the strip moves. The frame that finds the strip at rest still
  // places the entries, so they end up matching the final y.
  runEachFrame([this] {
    calculateOffsets();
    return stripMoving() ? Step::Again : Step::Done;
  });
}

void VerticalCarousel::moveToItem(int index, Motion motion) {
  if (isMoving || state() == FOCUSED_STATE || !isAttached()) return;
  const double target = transformOffsetY - (index - 1) * nextElementOffset.value_or(0) - kMoveOvershootPx;
  const auto report = [this, index] {
    tellDelegate([&](CarouselDelegate& d) { d.carouselItemIndexChanged(*this, index); });
  };
  // An immediate move announces carouselWillMoveToIndex but not carouselItemIndexChanged.
  if (motion == Motion::Immediate) {
    placeStrip({static_cast<float>(transformOffsetX), static_cast<float>(target)});
    focusItemWithIndex(index);
    selectedItemIndex = index;
    isMoving = false;
    calculateOffsets();
  } else if (shouldMoveWhenSelected) {
    stopStripMotion();
    isMoving = true;
    // calculateOffsets lights the entries as they pass, so nothing is lit here; selectedItemIndex
    // follows at the end of the motion.
    seek(target, moveToSelectedInterval, moveEaseType, [this, index, report] {
      isMoving = false;
      selectedItemIndex = index;
      report();
    });
  } else {
    focusItemWithIndex(index);
    selectedItemIndex = index;
    report();
  }
  tellDelegate([&](CarouselDelegate& d) { d.carouselWillMoveToIndex(*this, index); });
}

// --- touches -------------------------------------------------------------------------------------

int VerticalCarousel::getItemIndexForCoordinates(double x, double y) const {
  if (!transform || !rootProp() || !hasGeometry()) return 0;
  const Vec2 strip = transform->worldLocation();
  const double top = rootProp()->worldLocation().y + transformOffsetY;
  const auto first = itemAt(1);
  const double w = first ? first->width.value_or(0) : 0;
  if (x < strip.x || x > strip.x + w) return 0;
  const double p = *nextElementOffset;
  const double g = *gapLength;
  // Below the gap the entries are shifted by g, above the rest line they are not. With p 100, g
  // 50, top 0 and the strip at -200, a tap at 120 gives floor(2.7) + 1 = 3 and a tap at -30 gives
  // floor(1.7) + 1 = 2. The result may lie outside the list, so callers look it up with itemAt.
  if (y >= top + g) return static_cast<int>(std::floor((y - strip.y - g) / p)) + 1;
  if (y >= top) return 1;
  return static_cast<int>(std::floor((y - strip.y) / p)) + 1;
}

std::optional<TouchAnswer> VerticalCarousel::onTouchTap(const GestureEvent& event) {
  const int index = getItemIndexForCoordinates(event.x, event.y);
  const auto item = itemAt(index);
  if (!item) return TouchAnswer::Decline;
  const auto keep = shared_from_this();
  if (state() == INACTIVE_STATE) {
    // A parent list behind an open sub-level: a tap on it goes back.
    AppController::onEvent<BackEvent>();
  } else if (index == selectedItemIndex) {
    focusItemWithIndex(index);
    if (const auto callback = item->onClickCallback) callback(*item);
  } else {
    moveToItem(index);
  }
  return TouchAnswer::Take;
}

std::optional<TouchAnswer> VerticalCarousel::onTouchLongHold(const GestureEvent& event) {
  const int index = getItemIndexForCoordinates(event.x, event.y);
  if (!itemAt(index) || state() == INACTIVE_STATE || index != selectedItemIndex) return TouchAnswer::Decline;
  if (!AppController::current()) return TouchAnswer::Decline;
  const bool handled = AppController::onEvent<LongClickEvent>({shared_from_this(), index});
  return handled ? TouchAnswer::Take : TouchAnswer::Decline;
}

void VerticalCarousel::handleDrag(double, double y, Direction) {
  if (state() == INACTIVE_STATE || !transform) return;
  transform->setLocation({static_cast<float>(transformOffsetX), static_cast<float>(y + panY)});
  calculateOffsets();
}

double VerticalCarousel::calculateMoveDistance(Direction) {
  const auto velocity = hostVelocity();
  return distanceForVelocity(velocity ? std::optional<double>(velocity->y) : std::nullopt);
}

VerticalStops VerticalCarousel::stops() const {
  return {transformOffsetY, nextElementOffset.value_or(0), gapLength.value_or(0), itemsCount(), visibleElements};
}

void VerticalCarousel::handleDragEnd(double distance, Direction) {
  if (state() == INACTIVE_STATE) return;
  if (itemsCount() == 0 || !hasGeometry()) {
    seek(transformOffsetY, dragEndInterval, moveEaseType, nullptr);
    return;
  }
  // Turned from world to widget coordinates, so that y - start is the distance dragged so far.
  const double start = initialPosY - (rootProp() ? rootProp()->worldLocation().y : 0);
  const double y = stripPosition().y;
  const auto stop = stops().fling(y, distance, y - start);
  if (stop.selection) selectedItemIndex = *stop.selection;
  stopStripMotion();
  isMoving = true;
  // The fling reports nothing itself: checkPaging, run at its end, makes the final snap and tells
  // the delegate.
  seek(stop.y, dragEndInterval, moveEaseType, [this] {
    isMoving = false;
    checkPaging();
  });
}

void VerticalCarousel::checkPaging() {
  if (state() != ACTIVE_STATE || didStartDrag) return;
  if (itemsCount() == 0 || !hasGeometry()) {
    seek(transformOffsetY, bounceInterval * kClampedBounceShare, bounceEaseType, nullptr);
    return;
  }
  const auto stop = stops().snap(stripPosition().y);
  if (stop.selection) selectedItemIndex = *stop.selection;
  // Copied, so the end of the bounce reports the index chosen here even if selectedItemIndex has
  // changed by then.
  const int selection = selectedItemIndex;
  seek(stop.y, stop.atEnd ? bounceInterval * kClampedBounceShare : bounceInterval, bounceEaseType, [this, selection] {
    tellDelegate([&](CarouselDelegate& d) { d.carouselItemIndexChanged(*this, selection); });
    calculateOffsets();
  });
  isMoving = false;
  tellDelegate([&](CarouselDelegate& d) { d.carouselWillMoveToIndex(*this, selection); });
}

// --- states --------------------------------------------------------------------------------------

void VerticalCarousel::onActiveState() {
  setItemsState(ACTIVE_STATE);
  // Comes after the sweep, which would otherwise turn the selected entry back to ACTIVE_STATE.
  if (const auto selected = itemAt(selectedItemIndex)) selected->setState(FOCUSED_STATE);
}

void VerticalCarousel::onInactiveState() { setItemsState(INACTIVE_STATE); }

}  // namespace ostrel
