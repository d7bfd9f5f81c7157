/*
 * Scrolls the channel column and keeps the attached entries in step with the strip's position.
 * Scrolling and edits to the order end in syncEntries(), which works out the positions in view,
 * attaches and detaches entries, decides whether logos are held back and then has the grid sync
 * its rows. A released drag runs through handleDragEnd(), checkPaging() and moveThen(): first the
 * fling, then the snap to a stop, then onSettled. Positions count from 1 and an entry's index must
 * match its place in carouselItems, so edits renumber before they sync.
 */
#include "features/guide/EPGChannelListCarousel.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "features/guide/EPGGrid.h"
#include "ui/LayoutLoader.h"

namespace ostrel {

void EPGChannelListCarousel::initialize(const Record& options) {
  CarouselBase::initialize(options);
  visibleElements = std::max(1, static_cast<int>(options.number("visibleElements").value_or(1)));
  direction = DIR_VERTICAL;
  shouldMoveWhenSelected = false;
}

void EPGChannelListCarousel::calculateDimensions() {
  CarouselBase::calculateDimensions();
  if (height) nextElementOffset = asLength(resolve(nextElementOffsetDefault, *height));
}

void EPGChannelListCarousel::applyDimensions() {
  CarouselBase::applyDimensions();
  syncEntries();
}

double EPGChannelListCarousel::getItemOffsetForIndex(int index) const {
  return (index - 1) * nextElementOffset.value_or(0);
}

std::shared_ptr<EPGChannelListCarouselButton> EPGChannelListCarousel::entry(int position) const {
  return std::dynamic_pointer_cast<EPGChannelListCarouselButton>(itemAt(position));
}

void EPGChannelListCarousel::insertChannel(const SharedRecord& channel, int position) {
  auto* loader = LayoutLoader::current();
  if (!loader || !channel || destroyed()) return;
  auto item =
      loader->load<EPGChannelListCarouselButton>("EPGChannelListCarouselButton", std::nullopt, Record(*channel));
  if (!item) return;
  item->setChannel(channel);
  const auto at = static_cast<std::size_t>(std::clamp(position, 1, itemsCount() + 1) - 1);
  carouselItems.insert(carouselItems.begin() + static_cast<std::ptrdiff_t>(at), item);
  renumberFrom(at);
  item->setState(ACTIVE_STATE);
  // An entry put in at or before the selected one pushes it down: selected 3, inserted at 2, gives
  // 4. The first entry of an empty column leaves the selection alone.
  if (selectedItemIndex >= item->index && itemsCount() > 1) ++selectedItemIndex;
  syncEntries();
}

void EPGChannelListCarousel::removeChannelAt(int position) {
  const auto item = itemAt(position);
  if (!item) return;
  // Both lists share ownership of the entry and must forget it before it is destroyed, or a later
  // sync would go on using it.
  std::erase(attached_, item);
  std::erase(keptLogos_, item);
  carouselItems.erase(carouselItems.begin() + (position - 1));
  renumberFrom(static_cast<std::size_t>(position - 1));
  item->detach();
  item->destroy();
  if (selectedItemIndex > position) --selectedItemIndex;
  // A shorter column ends sooner, so the strip may now stand past its far end.
  placeStrip({static_cast<float>(transformOffsetX), static_cast<float>(clampY(stripPosition().y))});
  syncEntries();
}

void EPGChannelListCarousel::modifyChannelAt(int position, const SharedRecord& channel) {
  if (const auto item = entry(position)) item->setChannel(channel);
}

void EPGChannelListCarousel::moveChannel(int from, int to, const SharedRecord& channel) {
  const auto item = entry(from);
  if (!item || !itemAt(to)) return;
  item->setChannel(channel);
  carouselItems.erase(carouselItems.begin() + (from - 1));
  // The entry is already out of the list, so `to` is its final position: moving 2 to 5 shifts 3, 4
  // and 5 to 2, 3 and 4.
  carouselItems.insert(carouselItems.begin() + (to - 1), item);
  renumberFrom(static_cast<std::size_t>(std::min(from, to) - 1));
  // The entries between the two positions move one place towards `from`.
  if (selectedItemIndex == from) {
    selectedItemIndex = to;
  } else if (from < selectedItemIndex && selectedItemIndex <= to) {
    --selectedItemIndex;
  } else if (to <= selectedItemIndex && selectedItemIndex < from) {
    ++selectedItemIndex;
  }
  syncEntries();
}

void EPGChannelListCarousel::renumberFrom(std::size_t from) {
  for (auto i = from; i < carouselItems.size(); ++i) carouselItems[i]->index = static_cast<int>(i) + 1;
}

std::pair<int, int> EPGChannelListCarousel::getVisibleChannels() const {
  const double pitch = nextElementOffset.value_or(0);
  if (pitch <= 0) return {1, visibleElements};
  // The second number is a count, not a position: scrolled by 250 at a pitch of 100 in a height of
  // 500, this gives 3 and 5.
  return {static_cast<int>(std::floor(std::abs(scrollY()) / pitch)) + 1, entriesInView()};
}

void EPGChannelListCarousel::syncEntries(EPGGrid::Margins margins) {
  const double pitch = nextElementOffset.value_or(0);
  if (pitch > 0 && isAttached()) {
    weighSpeed();
    const int count = itemsCount();
    const int first = std::clamp(static_cast<int>(std::floor(-scrollY() / pitch)) + 1, 1, std::max(count, 1));
    // Scrolled by 250 at a pitch of 100 in a height of 500, the view runs from 250 to 750 and
    // touches entries 3 to 8, one more than the five that the height spans.
    const int last = std::min(first + entriesInView(), count);
    const auto keep = std::move(attached_);
    attached_.clear();
    for (const auto& item : keep) {
      // Entries still in range stay attached; the loop below puts them back into attached_ in
      // order of position.
      if (item->index >= first && item->index <= last) continue;
      if (const auto left = std::dynamic_pointer_cast<EPGChannelListCarouselButton>(item)) {
        if (left->detachKeepingLogo()) keepLogoOf(left);
      } else {
        item->detach();
      }
    }
    for (int i = first; i <= last; ++i) {
      const auto item = itemAt(i);
      if (!item) continue;
      if (!item->parent()) {
        // A returning entry may still have its logo; it leaves the queue so that it cannot lose
        // the logo while in view.
        std::erase(keptLogos_, item);
        if (const auto entry = std::dynamic_pointer_cast<EPGChannelListCarouselButton>(item)) {
          // Must come before attachTo(), since laying out an attached entry asks for its logo.
          entry->setLogoWaits(logosWait_);
          entriesWait_ = entriesWait_ || logosWait_;
        }
        item->attachTo(*this, 0, 0);
      }
      // Placed on every sync, not just on attaching: an insertion, removal or move changes the
      // index of entries that stay attached.
      if (item->rootProp()) item->rootProp()->setLocation({0, static_cast<float>(getItemOffsetForIndex(i))});
      attached_.push_back(item);
    }
    if (!logosWait_) releaseLogos();
    dropFarLogos(first, last);
  }
  if (const auto grid = grid_.lock()) grid->syncRows(margins);
}

void EPGChannelListCarousel::keepLogoOf(const std::shared_ptr<EPGChannelListCarouselButton>& entry) {
  keptLogos_.push_back(entry);
  while (keptLogos_.size() > kKeptLogos) {
    keptLogos_.front()->letGoOfLogo();
    keptLogos_.pop_front();
  }
}

void EPGChannelListCarousel::dropFarLogos(int first, int last) {
  // Entries passed at speed never showed a logo and are not kept, so the count alone could let an
  // entry hold its logo however far the view has gone.
  const int reach = static_cast<int>(kKeptLogos);
  // With entries 100 to 108 in view, 76 to 132 may keep their logos.
  std::erase_if(keptLogos_, [&](const auto& entry) {
    if (entry->index >= first - reach && entry->index <= last + reach) return false;
    entry->letGoOfLogo();
    return true;
  });
}

void EPGChannelListCarousel::weighSpeed() {
  const auto* engine = Engine::current();
  const double pitch = nextElementOffset.value_or(0);
  if (!engine || pitch <= 0) return;
  const double now = engine->now();
  const double y = stripPosition().y;
  // Several syncs in one frame weigh against the frame before; a first move after a pause is slow.
  if (now <= weighedAt_) return;
  // At a pitch of 80, a shift of 40 in a sixtieth of a second is half a row, or 30 rows a second,
  // which is above the limit of 15.
  const double rowsPerSecond = std::abs(y - weighedY_) / pitch / (now - weighedAt_);
  weighedAt_ = now;
  weighedY_ = y;
  logosWait_ = rowsPerSecond > kLogoRowsPerSecond;
  if (!logosWait_) return;
  // Each fast frame pushes the timer back, so it fires once no fast frame has come for kLogoPause.
  // Without it, a column stopped dead with no further sync would leave its entries waiting.
  if (logoPause_) {
    logoPause_->restart();
  } else {
    logoPause_ = Timer::after(kLogoPause, lifetime(), [this] { releaseLogos(); });
  }
}

void EPGChannelListCarousel::releaseLogos() {
  logosWait_ = false;
  if (!entriesWait_) return;
  entriesWait_ = false;
  if (logoPause_) logoPause_->stop();
  for (const auto& item : std::vector(attached_)) {
    if (const auto entry = std::dynamic_pointer_cast<EPGChannelListCarouselButton>(item)) entry->setLogoWaits(false);
  }
}

void EPGChannelListCarousel::moveToItem(int index, Motion) {
  if (!itemAt(index)) return;
  const double pitch = nextElementOffset.value_or(0);
  placeStrip(
      {static_cast<float>(transformOffsetX), static_cast<float>(transformOffsetY + clampY(-(index - 1) * pitch))});
  syncEntries();
}

// --- motion --------------------------------------------------------------------------------------

VerticalStops EPGChannelListCarousel::stops() const {
  return {transformOffsetY, nextElementOffset.value_or(0), 0, itemsCount(), visibleElements};
}

// The strip's y falls as the column scrolls down, so the far end is the lower bound.
double EPGChannelListCarousel::clampY(double y) const { return std::clamp(y, stops().end(), transformOffsetY); }

int EPGChannelListCarousel::entriesInView() const {
  const double pitch = nextElementOffset.value_or(0);
  if (pitch <= 0 || !height) return visibleElements;
  constexpr double kRounding = 1e-6;  // a pitch that is a share of the height may not divide it exactly
  return std::max(1, static_cast<int>(std::ceil(*height / pitch - kRounding)));
}

std::optional<TouchAnswer> EPGChannelListCarousel::onTouchDragStart(const GestureEvent& event) {
  // While the grid flings, the whole gesture moves nothing.
  if (const auto grid = grid_.lock(); grid && grid->isMoving) return TouchAnswer::Take;
  return CarouselBase::onTouchDragStart(event);
}

void EPGChannelListCarousel::handleDrag(double, double y, Direction) {
  if (!transform) return;
  transform->setLocation({static_cast<float>(transformOffsetX), static_cast<float>(clampY(y + panY))});
  syncEntries(EPGGrid::Margins::Later);
}

double EPGChannelListCarousel::calculateMoveDistance(Direction) {
  const auto velocity = hostVelocity();
  return distanceForVelocity(velocity ? std::optional<double>(velocity->y) : std::nullopt);
}

void EPGChannelListCarousel::handleDragEnd(double distance, Direction) {
  // Brings the starting position into the column's own coordinates, so that y - start is how far
  // the strip has come since the drag began.
  const double start = initialPosY - (rootProp() ? rootProp()->worldLocation().y : 0);
  const double y = stripPosition().y;
  const auto stop = stops().fling(y, distance, y - start);
  moveThen(stop.y, dragEndInterval, moveEaseType, [this] { checkPaging(); });
}

void EPGChannelListCarousel::checkPaging() {
  // A new drag has taken over; snapping now would pull the strip from under the finger.
  if (didStartDrag) return;
  const auto stop = stops().snap(stripPosition().y);
  moveThen(stop.y, stop.atEnd ? bounceInterval * kClampedBounceShare : bounceInterval, bounceEaseType, [this] {
    releaseLogos();
    if (onSettled) onSettled();
  });
}

void EPGChannelListCarousel::moveThen(double y, Seconds time, Ease curve, std::function<void()> done) {
  isMoving = true;
  moveStrip({static_cast<float>(transformOffsetX), static_cast<float>(y)}, time, curve, [this] { isMoving = false; });
  // Every frame of the motion brings the entries and the rows up to date, so that no row in view
  // stays blank whatever the speed.
  runEachFrame([this, done = std::move(done)] {
    // Synced before the test, so that the resting position gets its entries too.
    syncEntries(EPGGrid::Margins::Later);
    if (stripMoving()) return Step::Again;
    // Cleared before done(), which may start the next motion and set it again.
    isMoving = false;
    done();
    return Step::Done;
  });
}

std::optional<TouchAnswer> EPGChannelListCarousel::onTouchTap(const GestureEvent& event) {
  const double pitch = nextElementOffset.value_or(0);
  if (pitch <= 0 || !transform) return TouchAnswer::Decline;
  // The strip's world position moves with the scroll, so this gives the position in the whole
  // list: 200 below the strip's top at a pitch of 80 is entry 3.
  const int index = static_cast<int>(std::floor((event.y - transform->worldLocation().y) / pitch)) + 1;
  if (!itemAt(index)) return TouchAnswer::Decline;
  selectedItemIndex = index;
  focusItemWithIndex(index);
  if (onSettled) onSettled();
  return TouchAnswer::Take;
}

void EPGChannelListCarousel::destroy() {
  if (destroyed()) return;
  // Dropped first, so that nothing still running during the teardown reports back to the owner.
  onSettled = nullptr;
  attached_.clear();
  keptLogos_.clear();
  if (logoPause_) logoPause_->stop();
  CarouselBase::destroy();
}

}  // namespace ostrel
