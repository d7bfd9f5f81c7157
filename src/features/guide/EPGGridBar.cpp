/*
 * Holds one channel's programmes as slots sorted by start time, each with a cell only while it
 * overlaps the cropped range and the row is attached. New data enters through epgDataChanged,
 * which swaps the slots of a time span, reports lost or replaced programmes, and then crops again
 * with the last range. Cells come from a pool and go back to it through releaseCell, so a slot
 * must not be dropped while it still holds one.
 */
#include "features/guide/EPGGridBar.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

void EPGGridBar::initialize(const Record& options) {
  Widget::initialize(options);
  id_ = options.id("id");
  // A channel without a number counts as 0 and sorts before positive numbers.
  lcn_ = options.number("lcn").value_or(0);
  // The row is only a frame for its cells: nothing of its own is drawn or hit.
  if (rootProp()) rootProp()->setVisible(false);
  getInputCtx().removeProp(rootProp());
}

std::vector<EPGEventPtr> EPGGridBar::events() const {
  std::vector<EPGEventPtr> out;
  out.reserve(slots_.size());
  for (const auto& slot : slots_) out.push_back(slot.event);
  return out;
}

std::vector<EPGEventCellPtr> EPGGridBar::cells() const {
  std::vector<EPGEventCellPtr> out;
  for (const auto& slot : slots_) {
    if (slot.cell) out.push_back(slot.cell);
  }
  return out;
}

EPGCellPool& EPGGridBar::pool() {
  if (!pool_) pool_ = std::make_shared<EPGCellPool>();
  return *pool_;
}

EPGEventCellPtr EPGGridBar::makeCell(const EPGEventPtr& event) {
  // At 300 pixels per hour, a programme of 5400 seconds spans 450 pixels, less one gap at each
  // end. The start is moved in by one gap below, which centres the cell in its span.
  const double cellWidth =
      axis_.scale * (event->endAt - event->startAt) / GuideTime::kSecondsPerHour - 2 * EPGEventCell::kGapPx;
  auto cell = pool().take(cellWidth);
  // The slot then stays without a cell, and the next crop that covers it tries again.
  if (!cell) return nullptr;
  cell->setEvent(event, now());
  const double x = axis_.xAt(event->startAt) + EPGEventCell::kGapPx;
  cell->attachTo(*this);
  if (cell->rootProp()) cell->rootProp()->setLocation({static_cast<float>(x), 0});
  cell->offsetX = x;
  cell->updateIconPositions();
  if (isSelected && isSelected(*event)) cell->setState(FOCUSED_STATE);
  return cell;
}

void EPGGridBar::releaseCell(Slot& slot) {
  if (!slot.cell) return;
  const auto cell = std::move(slot.cell);
  slot.cell = nullptr;
  pool().give(cell);
}

void EPGGridBar::releaseCells() {
  for (auto& slot : slots_) releaseCell(slot);
}

void EPGGridBar::epgDataChanged(double startTime, double endTime) {
  const auto manager = dataDelegate_.lock();
  if (!manager || !id_) return;
  // A programme starting exactly at endTime is taken out too, matching the loop below, which still
  // adds the first one starting at or after endTime before it stops.
  const auto gone = takeWhere([&](const EPGEvent& e) { return e.endAt > startTime && e.startAt <= endTime; });
  auto cursor = manager->getIterator(*id_, startTime);
  if (cursor) {
    while (const auto event = cursor->getNext()) {
      // A programme whose end is not after its start has no place on the axis.
      const bool placeable = event->endAt > event->startAt;
      // Skips repeats from the cursor and programmes that were not taken out, such as one starting
      // after endTime.
      if (placeable && !known(*event)) {
        const auto at = std::upper_bound(slots_.begin(), slots_.end(), event->startAt,
                                         [](double start, const Slot& s) { return start < s.event->startAt; });
        slots_.insert(at, Slot{event, nullptr});
      }
      if (event->startAt >= endTime) break;
    }
  }
  // A programme asked for again comes back as a new record of the same id: it is the same programme.
  for (const auto& event : gone) {
    // Matched only after all new slots are in, so a successor can be found wherever it landed. A
    // programme without an id has no successor and is reported as discarded.
    const auto successor = sameProgramme(*event);
    if (successor && onEventReplaced) {
      onEventReplaced(*event, successor);
    } else if (!successor && onEventDiscarded) {
      onEventDiscarded(*event);
    }
  }
  // Comes before the search for the programme on air, because cellAt finds only programmes whose
  // cell is built.
  if (range_ && isAttached()) performCropping(range_->first, range_->second);
  const double t = now();
  if (focusOnInit && startTime <= t && t <= endTime && onSelectOnAir) {
    if (const auto cell = cellAt(t)) onSelectOnAir(cell);
  }
}

// The same record, or another with the same id; programmes without an id are compared by address
// alone.
bool EPGGridBar::known(const EPGEvent& event) const {
  return std::any_of(slots_.begin(), slots_.end(),
                     [&](const Slot& s) { return s.event.get() == &event || (event.id && s.event->id == event.id); });
}

EPGEventPtr EPGGridBar::sameProgramme(const EPGEvent& event) const {
  if (!event.id) return nullptr;
  for (const auto& slot : slots_) {
    if (slot.event->id == event.id) return slot.event;
  }
  return nullptr;
}

// The test runs twice for each programme, once to collect and once to erase, so it must give the
// same answer both times. Cells are given back before their slots go.
std::vector<EPGEventPtr> EPGGridBar::takeWhere(const std::function<bool(const EPGEvent&)>& goes) {
  std::vector<EPGEventPtr> gone;
  for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
    if (!goes(*it->event)) continue;
    releaseCell(*it);
    gone.push_back(it->event);
  }
  std::erase_if(slots_, [&](const Slot& s) { return goes(*s.event); });
  return gone;
}

void EPGGridBar::removeWhere(const std::function<bool(const EPGEvent&)>& goes) {
  // Callbacks run after the slots are gone, so they see the row without these programmes.
  for (const auto& event : takeWhere(goes)) {
    if (onEventDiscarded) onEventDiscarded(*event);
  }
}

void EPGGridBar::performCropping(double startTime, double endTime) {
  // Remembered even while the row is detached, for epgDataChanged to crop with later.
  range_ = {startTime, endTime};
  const bool inView = isAttached();
  for (auto& slot : slots_) {
    // Both edges are exclusive: for a range of 3600 to 7200, a programme from 1800 to 3600 gets no
    // cell. A detached row has nothing inside, so this releases all its cells.
    const bool inside = inView && slot.event->endAt > startTime && slot.event->startAt < endTime;
    if (!inside) {
      releaseCell(slot);
    } else if (!slot.cell) {
      slot.cell = makeCell(slot.event);
    }
  }
}

EPGEventCellPtr EPGGridBar::cellAt(double instant) const {
  // The programme that starts at the instant wins over the one that ends there.
  for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
    if (it->cell && it->event->startAt <= instant && instant <= it->event->endAt) return it->cell;
  }
  return nullptr;
}

EPGEventCellPtr EPGGridBar::cellOf(const EPGEventPtr& event) const {
  for (const auto& slot : slots_) {
    if (slot.event == event) return slot.cell;
  }
  return nullptr;
}

EPGEventCellPtr EPGGridBar::getSelectedEventId(double screenX, double screenY) {
  for (const auto& slot : slots_) {
    const auto& cell = slot.cell;
    if (!cell || !cell->rootProp()) continue;
    const auto bounds = cell->rootProp()->worldBounds();
    // Edges count as inside, so a point on a shared edge goes to the earlier programme.
    if (screenX < bounds.x0 || screenX > bounds.x1 || screenY < bounds.y0 || screenY > bounds.y1) continue;
    cell->setState(FOCUSED_STATE);
    return cell;
  }
  return nullptr;
}

void EPGGridBar::deleteEvents(double startTime, double endTime) {
  const double half = (endTime - startTime) / 2;
  const double middle = (startTime + endTime) / 2;
  removeWhere([&](const EPGEvent& e) {
    // Two spans overlap when their middles are closer than their half lengths together. For 100 to
    // 200, a programme from 180 to 260 goes (70 < 90), while one from 200 to 300 only touches and
    // stays (100 is not below 100).
    return std::abs(middle - (e.startAt + e.endAt) / 2) < half + (e.endAt - e.startAt) / 2;
  });
}

void EPGGridBar::deleteEvents(double startTime, double endTime, double min, double max) {
  removeWhere([&](const EPGEvent& e) {
    // Removes programmes wholly inside the span but clear of min to max. With a span of 0 to 1000,
    // min 400 and max 600, one from 300 to 400 goes and one from 350 to 450 stays.
    return startTime <= e.startAt && e.endAt <= endTime && (e.endAt <= min || e.startAt >= max);
  });
}

void EPGGridBar::updateNpvrData(const std::vector<NpvrRecordingPtr>& recordings) {
  // No recordings left on the channel takes every badge away.
  for (auto& slot : slots_) {
    const auto& event = *slot.event;
    NpvrRecordingPtr match;
    for (const auto& recording : recordings) {
      // If several recordings carry the programme's id, the last one wins; a programme without an
      // id matches none.
      if (recording && event.id && Record(*recording).id("epg_id") == event.id) match = recording;
    }
    if (match) {
      // Stored on the programme as well, since it may have no cell at the moment.
      slot.event->npvrData = match;
      if (slot.cell) slot.cell->updateNpvrData(match);
    } else {
      // The programme may have lost its recording already, while its cell still shows the badge.
      slot.event->npvrData = nullptr;
      if (slot.cell) slot.cell->clearNpvrData();
    }
  }
}

void EPGGridBar::clearNpvrData() {
  for (auto& slot : slots_) {
    slot.event->npvrData = nullptr;
    if (slot.cell) slot.cell->clearNpvrData();
  }
}

void EPGGridBar::destroy() {
  if (destroyed()) return;
  // Cleared first, so nothing calls back into the owner during teardown.
  onEventDiscarded = nullptr;
  onEventReplaced = nullptr;
  isSelected = nullptr;
  // Must precede clearing the slots, or the cells would be lost to the pool.
  releaseCells();
  slots_.clear();
  onSelectOnAir = nullptr;
  Widget::destroy();
}

}  // namespace ostrel
