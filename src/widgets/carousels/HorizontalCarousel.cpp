/*
 * Turns taps, drags and new data into strip positions that are multiples of the pitch
 * nextElementOffset, counted from transformOffsetX. Taps go through moveToItem, a slow release
 * through checkPaging and a quick one through handleDragEnd; these pick a selection, start the
 * strip and tell the delegate of the coming index and of the settled one. They share isMoving with
 * the slides into and out of FOCUSED_STATE, and while it is set moveToItem refuses new moves.
 * Without a pitch above 0 the tap and drag paths select nothing.
 */
#include "widgets/carousels/HorizontalCarousel.h"

#include <algorithm>
#include <cmath>

#include "app/AppController.h"

namespace ostrel {

void HorizontalCarousel::initialize(const Record& options) {
  CarouselBase::initialize(options);
  pagingDivisor = options.number("pagingDivisor").value_or(kDefaultPagingDivisor);
  shouldHighlight = options.boolean("shouldHighlight").value_or(false);
  direction = DIR_HORIZONTAL;
}

void HorizontalCarousel::calculateDimensions() {
  CarouselBase::calculateDimensions();
  if (width) nextElementOffset = asLength(resolve(nextElementOffsetDefault, *width));
}

void HorizontalCarousel::applyDimensions() {
  CarouselBase::applyDimensions();
  if (state() == FOCUSED_STATE) {
    // A new layout keeps the collapsed strip where the focus slide left it.
    if (transform)
      transform->setLocation(
          {static_cast<float>(slotX(selectedItemIndex - 1) - focusOffset), static_cast<float>(transformOffsetY)});
    return;
  }
  // A changed pitch shifts the rest position of each entry after the first, so the strip is put
  // back on the selected one. The delegate hears of this move as of any other.
  if (selectedItemIndex > 1) moveToItem(selectedItemIndex, Motion::Immediate);
}

double HorizontalCarousel::getItemOffsetForIndex(int index) const {
  if (!nextElementOffset) return 0;
  return (index - 1) * *nextElementOffset;
}

double HorizontalCarousel::slotX(int k) const {
  // A k below 0, as with selectedItemIndex 0, counts as slot 0. With transformOffsetX 50 and a
  // pitch of 200, slot 2 is at 50 - 400 = -350.
  return transformOffsetX - std::max(k, 0) * nextElementOffset.value_or(0);
}

void HorizontalCarousel::removeItem(const CarouselItemPtr& item, bool skipMove) {
  CarouselBase::removeItem(item, skipMove);
  for (const auto& entry : carouselItems) {
    if (entry->rootProp()) entry->rootProp()->setLocation({static_cast<float>(getItemOffsetForIndex(entry->index)), 0});
  }
}

// --- data ----------------------------------------------------------------------------------------

void HorizontalCarousel::itemsChanged(const ItemsChanged& change) {
  if (!dataSource()) return;
  const auto slice = dataSource()->getData(change.pos + 1, change.length);
  addItems(slice.start, slice.nodes);
}

void HorizontalCarousel::addItems(int startPos, const std::vector<TreeNodePtr>& results) {
  const int count = static_cast<int>(results.size());
  const int n = itemsCount();
  // Positions already built are skipped: with 6 entries and 5 results from position 4, the loop
  // runs over 7 and 8 and reads results[3] and results[4]. A range that ends at or before the last
  // entry adds nothing.
  if (startPos - 1 + count <= n) return;
  const auto keep = shared_from_this();  // the delegate's moves may drop the carousel
  for (int i = std::max(startPos, n + 1); i <= startPos + count - 1; ++i) {
    if (!results[static_cast<std::size_t>(i - startPos)]) continue;
    const auto delegate = getDelegate();
    if (!delegate) return;
    const auto item = delegate->getItemForIndex(*this, i);
    if (!item) continue;
    item->setState(ACTIVE_STATE);
    addItem(item);
    if (item->index == 1) moveToItem(1, Motion::Immediate);
  }
}

// --- moves ---------------------------------------------------------------------------------------

void HorizontalCarousel::moveToItem(int index, Motion motion) {
  if (isMoving || state() == FOCUSED_STATE) return;
  stopStripMotion();
  // The target entry lights up at once, but selectedItemIndex changes in settle, when the strip
  // has arrived. Until then isMoving turns further moves away.
  isMoving = true;
  focusItemWithIndex(index);
  const Vec2 target{static_cast<float>(slotX(index - 1)), static_cast<float>(transformOffsetY)};
  const auto settle = [this, index] {
    isMoving = false;
    selectedItemIndex = index;
    tellDelegate([&](CarouselDelegate& d) { d.carouselItemIndexChanged(*this, index); });
  };
  if (shouldMoveWhenSelected && motion == Motion::Animated) {
    moveStrip(target, moveToSelectedInterval, bounceEaseType, settle);
  } else {
    if (shouldMoveWhenSelected) placeStrip(target);
    settle();
  }
  tellDelegate([&](CarouselDelegate& d) { d.carouselWillMoveToIndex(*this, index); });
}

std::optional<TouchAnswer> HorizontalCarousel::onTouchTap(const GestureEvent& event) {
  if (!transform) return TouchAnswer::Decline;
  const Vec2 strip = transform->worldLocation();
  const auto first = itemAt(1);
  const double band = first ? first->height.value_or(0) : 0;
  if (event.y < strip.y || event.y > strip.y + band) return TouchAnswer::Decline;
  const double p = nextElementOffset.value_or(0);
  if (p <= 0) return TouchAnswer::Take;
  // The strip's world location already includes the scroll: with the strip at -150, a pitch of 200
  // and a tap at 300, floor(450 / 200) + 1 gives entry 3. A tap in the band but beyond the entries
  // is taken without effect.
  const int index = static_cast<int>(std::floor((event.x - strip.x) / p)) + 1;
  if (index < 1 || index > itemsCount()) return TouchAnswer::Take;
  const auto keep = shared_from_this();
  if (index == selectedItemIndex && getDelegate()) {
    if (const auto callback = onClickCallback) callback(index);
  } else {
    moveToItem(index);
  }
  return TouchAnswer::Take;
}

// --- drags ---------------------------------------------------------------------------------------

void HorizontalCarousel::initPan(double x, double y, Direction dir) {
  CarouselBase::initPan(x, y, dir);
  initialIndex = selectedItemIndex;
}

void HorizontalCarousel::handleDrag(double x, double, Direction) {
  if (state() == FOCUSED_STATE || !transform) return;
  transform->setLocation({static_cast<float>(x + panX), static_cast<float>(transformOffsetY)});
  if (shouldHighlight) highlightNearest();
}

double HorizontalCarousel::calculateMoveDistance(Direction) {
  const auto velocity = hostVelocity();
  return distanceForVelocity(velocity ? std::optional<double>(velocity->x) : std::nullopt);
}

void HorizontalCarousel::highlightNearest() {
  const double p = nextElementOffset.value_or(0);
  const double x = stripPosition().x;
  if (carouselItems.empty() || p <= 0 || x >= transformOffsetX) return;
  focusItemWithIndex(static_cast<int>(std::floor((transformOffsetX - x) / p + 0.5)) + 1);
  // The entry selected when the drag began stays lit until the strip settles.
  if (const auto initial = itemAt(initialIndex)) initial->setState(FOCUSED_STATE);
}

void HorizontalCarousel::settleOn(int selection) {
  // The entry lit since the drag began loses its light here unless it is selected again.
  // selectedItemIndex is set by the callers, not here.
  focusItemWithIndex(selection);
  if (const auto initial = itemAt(initialIndex); initial && initialIndex != selection) {
    initial->setState(ACTIVE_STATE);
  }
  tellDelegate([&](CarouselDelegate& d) { d.carouselItemIndexChanged(*this, selection); });
}

int HorizontalCarousel::snapSlot(double x, double x0) const {
  // Needs a pitch above 0 and at least one entry, which checkPaging has tested.
  const double p = *nextElementOffset;
  const double u = (transformOffsetX - x) / p;
  const double travel = std::abs(x - x0);
  int k = static_cast<int>(std::floor(u + 0.5));
  // A drag of more than a small share of the pitch, and less than half, moves one entry its way,
  // where the nearest slot would have sent the strip back.
  if (travel > pagingDivisor * p && travel < p / 2) {
    // With a pitch of 200, pagingDivisor 0.15 and transformOffsetX 0, a drag from 0 to -40 gives u
    // = 0.2 and floor(0.2) + 1 = slot 1. A drag back from -400 to -360 gives u = 1.8 and
    // floor(1.3) = slot 1, where rounding alone would return to slot 2.
    k = x < x0 ? static_cast<int>(std::floor(u)) + 1 : std::max(static_cast<int>(std::floor(u - 0.5)), 0);
  }
  return std::clamp(k, 0, itemsCount() - 1);
}

void HorizontalCarousel::checkPaging() {
  if (state() != ACTIVE_STATE || didStartDrag) return;
  const double p = nextElementOffset.value_or(0);
  const int n = itemsCount();
  if (n == 0 || p <= 0) {
    // Nothing to select: the strip goes home and nobody hears of it.
    moveStrip(restPosition(), bounceInterval * kClampedBounceShare, bounceEaseType, nullptr);
    return;
  }
  const double x = stripPosition().x;
  // initialPosX is in world coordinates and the strip position is relative to the widget, so the
  // widget's own x is taken off before the two are compared.
  const double x0 = initialPosX - (rootProp() ? rootProp()->worldLocation().x : 0);
  const double last = slotX(n - 1);
  int selection = 0;
  Seconds time = bounceInterval;
  if (x >= transformOffsetX) {
    selection = 1;
    time = bounceInterval * kClampedBounceShare;
  } else if (x <= last) {
    selection = n;
    time = bounceInterval * kClampedBounceShare;
  } else {
    selection = snapSlot(x, x0) + 1;
  }
  const Vec2 target{static_cast<float>(slotX(selection - 1)), static_cast<float>(transformOffsetY)};
  moveStrip(target, time, bounceEaseType, [this, selection] { settleOn(selection); });
  // The selection changes as the bounce starts, unlike in moveToItem; the lights and
  // carouselItemIndexChanged wait for its end.
  selectedItemIndex = selection;
  isMoving = false;
  tellDelegate([&](CarouselDelegate& d) { d.carouselWillMoveToIndex(*this, selection); });
}

void HorizontalCarousel::handleDragEnd(double distance, Direction) {
  if (state() == FOCUSED_STATE) {
    AppController::onEvent<BackEvent>();
    return;
  }
  const double p = nextElementOffset.value_or(0);
  const int n = itemsCount();
  if (n == 0 || p <= 0) {
    moveStrip(restPosition(), dragEndInterval, moveEaseType, nullptr);
    return;
  }
  tellDelegate([this](CarouselDelegate& d) { d.carouselDidEndDrag(*this); });
  const double x1 = stripPosition().x + distance;
  int selection = 1;
  if (x1 >= transformOffsetX) {
    selection = 1;
  } else if (x1 <= slotX(n - 1)) {
    selection = n;
  } else {
    const double u1 = (transformOffsetX - x1) / p;
    // With a pitch of 200 and transformOffsetX 0, a leftward fling ending at -410 has u1 = 2.05,
    // and ceil(1.95) keeps slot 2; one ending at -430 has 2.15, and ceil(2.05) goes on to slot 3.
    // A distance of 0 is treated as leftward.
    const double k = distance > 0 ? std::floor(u1 + kFlingBias) : std::ceil(u1 - kFlingBias);
    selection = std::clamp(static_cast<int>(k), 0, n - 1) + 1;
  }
  const Vec2 target{static_cast<float>(slotX(selection - 1)), static_cast<float>(transformOffsetY)};
  selectedItemIndex = selection;
  moveStrip(target, dragEndInterval, moveEaseType, [this] { isMoving = false; });
  isMoving = true;
  // Polls isMoving, which the end of the motion lowers. settleOn thus runs after the last
  // highlightNearest, so an entry merely passed does not keep the light.
  runEachFrame([this, selection] {
    if (isMoving) {
      if (shouldHighlight) highlightNearest();
      return Step::Again;
    }
    settleOn(selection);
    return Step::Done;
  });
  tellDelegate([&](CarouselDelegate& d) { d.carouselWillMoveToIndex(*this, selection); });
}

// --- states --------------------------------------------------------------------------------------

void HorizontalCarousel::onActiveState() {
  // The order matters: the sweep would put out the selected entry's light if it came second.
  setItemsState(ACTIVE_STATE);
  if (const auto selected = itemAt(selectedItemIndex)) selected->setState(FOCUSED_STATE);
}

void HorizontalCarousel::onInactiveState() { setItemsState(INACTIVE_STATE); }

void HorizontalCarousel::onFocusedState() {
  if (previousState() != FOCUSED_STATE) enterFocused();
}

void HorizontalCarousel::enterFocused() {
  stopStripMotion();
  isMoving = true;
  hideItems(true);
  if (const auto selected = itemAt(selectedItemIndex)) selected->setState(FOCUSED_STATE);
  // Measured from the selected slot, so a motion stopped half-way does not leave the strip askew.
  const Vec2 target{static_cast<float>(slotX(selectedItemIndex - 1) - focusOffset),
                    static_cast<float>(transformOffsetY)};
  moveStrip(target, kFocusSlideTime, moveEaseType, [this] {
    isMoving = false;
    tellDelegate([this](CarouselDelegate& d) { d.carouselDidEnterFocusedState(*this, FOCUSED_STATE); });
  });
}

void HorizontalCarousel::exitFocused() {
  stopStripMotion();
  isMoving = true;
  const Vec2 target{static_cast<float>(slotX(selectedItemIndex - 1)), static_cast<float>(transformOffsetY)};
  // The hidden entries come back once the strip stands at its normal slot, and the delegate gets
  // the state held at that moment, which may have changed during the slide.
  moveStrip(target, kFocusSlideTime, moveEaseType, [this] {
    isMoving = false;
    showItems();
    tellDelegate([this](CarouselDelegate& d) { d.carouselDidExitFocusedState(*this, state()); });
  });
}

void HorizontalCarousel::destroy() {
  CarouselBase::destroy();
  onClickCallback = nullptr;
}

}  // namespace ostrel
