/*
 * Keeps one row per channel sorted by channel number and decides which rows are attached and which
 * hours of them have cells. Positions count from 1 and shift when a channel is added, removed or
 * renumbered, so each of those changes ends in syncRows, which works out the rows in view from the
 * strip's vertical offset. Horizontal drags and flings move the same strip and pass through
 * performCropping, which hands the visible time range plus a margin to the attached rows. Taps go
 * from screen point to row to cell to select, and the selection is held weakly by programme and
 * row, so it survives its cell being released.
 */
#include "features/guide/EPGGrid.h"

#include <algorithm>
#include <cmath>

#include "ui/LayoutLoader.h"

namespace ostrel {

void EPGGrid::initialize(const Record& options) {
  CarouselBase::initialize(options);
  // Kept unresolved because the values may depend on the size of the grid, which
  // calculateDimensions knows.
  scaleDefault = layoutValueOf(options.member("scale"));
  elementHeightDefault = layoutValueOf(options.member("elementHeight"));
  visibleElements = static_cast<int>(options.number("visibleElements").value_or(0));
  defaultCropCount = static_cast<int>(options.number("defaultCropCount").value_or(kDefaultCropCount));
  moveSpeed = options.number("moveSpeed").value_or(kGridMoveSpeed);
  dragEndInterval = Seconds{options.number("dragEndInterval").value_or(kGridDragEndInterval.count())};
  bounceEaseType = Ease::Smooth;
  direction = DIR_NONE;
  // Provisional until the first syncRows that gets past its checks sets both indexes from the real
  // offset and row count.
  lastIndex = 1 + visibleElements;
}

// A value that doesn't resolve to a length leaves the previous scale or height in place.
void EPGGrid::calculateDimensions() {
  CarouselBase::calculateDimensions();
  if (width) scale = asLength(resolve(scaleDefault, *width)).value_or(scale);
  if (height) elementHeight = asLength(resolve(elementHeightDefault, *height)).value_or(elementHeight);
}

// The manager's start time becomes the zero point of the time axis, so every existing row needs
// the new axis along with the manager. A null manager leaves the old origin standing.
void EPGGrid::setDataDelegate(const std::shared_ptr<EPGManager>& manager) {
  dataDelegate_ = manager;
  if (manager) origin_ = manager->startAt();
  for (const auto& row : rows_) {
    row->setDataDelegate(manager);
    row->setAxis(axis());
  }
}

// --- rows ----------------------------------------------------------------------------------------

int EPGGrid::addChannel(const SharedRecord& channel) {
  auto* loader = LayoutLoader::current();
  // Positions start at 1, so 0 tells the caller that no row was made.
  if (!loader || !channel) return 0;
  auto row = loader->load<EPGGridBar>("EPGGridBar", std::nullopt, Record(*channel));
  if (!row) return 0;
  row->heightDefault = elementHeight;
  row->setAxis(axis());
  row->setNow(now_);
  row->setDataDelegate(dataDelegate_);
  row->setCellPool(cellPool_);
  row->onEventDiscarded = [this](const EPGEvent& event) { forgetSelectionOf(event); };
  // The successor takes over the selection only if the record being replaced is the selected one,
  // compared by address.
  row->onEventReplaced = [this](const EPGEvent& old, const EPGEventPtr& successor) {
    if (selected_.event.lock().get() == &old) selected_.event = successor;
  };
  row->isSelected = [this](const EPGEvent& event) { return selected_.event.lock().get() == &event; };
  const auto at = placeFor(row->lcn());
  // Worked out before the insert, which can invalidate the iterator.
  const int position = static_cast<int>(at - rows_.begin()) + 1;
  rows_.insert(at, row);
  // Only a row added to an empty grid offers its programme on air for selection. The row owns this
  // callback, so capturing the row strongly would make it keep itself alive.
  if (rows_.size() == 1) {
    row->focusOnInit = true;
    row->onSelectOnAir = [this, self = std::weak_ptr(row)](const EPGEventCellPtr& cell) {
      selectOnAir(self.lock(), cell);
    };
  }
  // The new row pushes the later ones down by one, so rows in view need new locations and the last
  // may fall out of view.
  syncRows();
  if (const auto delegate = gridDelegate_.lock()) delegate->positionTimePointer();
  return position;
}

std::optional<int> EPGGrid::removeChannel(const Id& channelId) {
  const auto position = positionOf(channelId);
  if (!position) return std::nullopt;
  const auto row = rows_[static_cast<std::size_t>(*position - 1)];
  // Taken off the attached list first, or syncRows would go on to detach and empty a destroyed
  // row.
  std::erase(attached_, row);
  rows_.erase(rows_.begin() + (*position - 1));
  row->detach();
  // Destroying the row clears its callbacks without reporting its programmes, so the selection has
  // to be dropped here by comparing rows.
  row->destroy();
  // The selection goes with its own channel only.
  if (selected_.row.lock() == row) selected_ = {};
  syncRows();
  if (const auto delegate = gridDelegate_.lock()) delegate->positionTimePointer();
  return position;
}

std::optional<std::pair<int, int>> EPGGrid::renumberChannel(const Id& channelId, double lcn) {
  const auto from = positionOf(channelId);
  if (!from) return std::nullopt;
  // This reference keeps the row alive while it is in neither place of the list.
  const auto row = rows_[static_cast<std::size_t>(*from - 1)];
  rows_.erase(rows_.begin() + (*from - 1));
  row->setLcn(lcn);
  // Searched after the row is taken out, so it can't count itself. With numbers 1, 2, 5, 7,
  // changing 2 to 6 leaves 1, 5, 7 and gives position 3: the result is {2, 3}.
  const auto at = placeFor(lcn);
  const int to = static_cast<int>(at - rows_.begin()) + 1;
  rows_.insert(at, row);
  syncRows();
  if (const auto delegate = gridDelegate_.lock()) delegate->positionTimePointer();
  return std::pair{*from, to};
}

// Relies on rows_ being sorted by number; changing a row's number while it sits in the list would
// break the search.
std::vector<EPGGridBarPtr>::iterator EPGGrid::placeFor(double lcn) {
  return std::upper_bound(rows_.begin(), rows_.end(), lcn,
                          [](double number, const EPGGridBarPtr& r) { return number < r->lcn(); });
}

std::optional<int> EPGGrid::positionOf(const Id& channelId) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i]->id() == channelId) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

EPGGridBarPtr EPGGrid::row(int position) const {
  if (position < 1 || position > static_cast<int>(rows_.size())) return nullptr;
  return rows_[static_cast<std::size_t>(position - 1)];
}

// Vertical shift of the strip against the root, without the fixed transformOffsetY. It turns
// negative as the strip moves up, and is 0 while there is nothing to measure.
double EPGGrid::verticalOffset() const {
  if (!transform || !rootProp()) return 0;
  return transform->worldLocation().y - rootProp()->worldLocation().y - transformOffsetY;
}

void EPGGrid::syncRows(Margins margins) {
  const int count = static_cast<int>(rows_.size());
  // Without a height the division below has no meaning, and rows can't be attached to a grid that
  // isn't attached itself.
  if (elementHeight <= 0 || !isAttached()) return;
  // With rows 100 high and an offset of -250, the first row is floor(2.5) + 1 = 3. The upper bound
  // is at least 1 because std::clamp needs ordered bounds even when there are no rows.
  firstIndex = std::clamp(static_cast<int>(std::floor(-verticalOffset() / elementHeight)) + 1, 1, std::max(count, 1));
  // One row more than visibleElements, since a partly hidden top row uncovers part of another at
  // the bottom: from row 3 with 5 visible, rows 3 to 8. With no rows this is 0 and the loops below
  // don't run.
  lastIndex = std::min(firstIndex + visibleElements, count);
  // attachRow fills the list again in position order, including the rows that stay.
  const auto keep = std::move(attached_);
  attached_.clear();
  // The rows in view are a handful; looking a row up among all of them would cost every frame.
  const auto inView = [this](const EPGGridBarPtr& row) {
    for (int position = firstIndex; position <= lastIndex; ++position) {
      if (rows_[static_cast<std::size_t>(position - 1)] == row) return true;
    }
    return false;
  };
  for (const auto& row : keep) {
    if (inView(row)) continue;
    row->detach();
    // Rows leaving give up their cells before new rows attach, so the shared pool can serve them
    // in this same pass.
    row->releaseCells();
  }
  for (int position = firstIndex; position <= lastIndex; ++position) attachRow(position, margins);
}

void EPGGrid::attachRow(int position, Margins margins) {
  const auto r = row(position);
  if (!r) return;
  const bool fresh = !r->isAttached();
  if (fresh) {
    r->attachTo(*this);
    // The link makes the row follow the strip, so its own location is relative to it.
    if (r->rootProp()) r->rootProp()->link(Link::Location, transform);
  }
  // Set for rows already attached too, because their position may have changed with the list.
  if (r->rootProp()) r->rootProp()->setLocation({0, static_cast<float>(elementHeight * (position - 1))});
  attached_.push_back(r);
  if (!fresh) return;
  // A fling through the channels passes most rows within a few frames: their cells beyond the view
  // would be built for nothing.
  if (margins == Margins::Later) {
    // Without a visible range this falls through to cropRange, which then has none either, and the
    // row gets no cells here.
    if (const auto delegate = gridDelegate_.lock()) {
      if (const auto range = delegate->getVisibleTimeRange()) {
        r->performCropping(range->first, range->second);
        marginsOwed_ = true;
        return;
      }
    }
  }
  if (const auto range = cropRange()) r->performCropping(range->first, range->second);
}

// --- geometry ------------------------------------------------------------------------------------

double EPGGrid::clampX(double x) const {
  // The strip moves between width - gridWidth and 0. With a width of 1000 and a grid of 5000,
  // -4500 becomes -4000; a grid narrower than the view stays at 0.
  const double w = width.value_or(0);
  if (x >= 0) return 0;
  if (w > gridWidth) return 0;
  return std::max(x, w - gridWidth);
}

void EPGGrid::centerOnPosition(double x) {
  if (!transform) return;
  transform->setLocation({static_cast<float>(-x), transform->location().y});
  // Crops directly, past the request counter, since a jump can land on hours with no cells built.
  croppGridBars();
}

// Turns a screen y into a row position. With the strip's top at -200 and rows 100 high, y = 150
// gives floor(3.5) + 1 = 4. Points above or below the rows give the first or last one.
int EPGGrid::calculateSelectedChannel(double y) const {
  if (elementHeight <= 0 || !transform) return 1;
  const double top = transform->worldLocation().y;
  const int index = static_cast<int>(std::floor((y - top) / elementHeight)) + 1;
  return std::clamp(index, 1, std::max(1, static_cast<int>(rows_.size())));
}

std::optional<std::pair<double, double>> EPGGrid::cropRange() const {
  const auto delegate = gridDelegate_.lock();
  const auto range = delegate ? delegate->getVisibleTimeRange() : std::nullopt;
  if (!range) return std::nullopt;
  // A view of 36000 to 43200 seconds is cropped as 28800 to 50400.
  return std::pair{range->first - kCropMarginSeconds, range->second + kCropMarginSeconds};
}

// --- cropping ------------------------------------------------------------------------------------

void EPGGrid::performCropping() {
  // Called for every drag step and animation frame, so most requests only count: with a count of
  // 10, ten pass and the eleventh crops. Owed margins skip the wait.
  if (cropCount < defaultCropCount && !marginsOwed_) {
    ++cropCount;
    return;
  }
  cropCount = 0;
  croppGridBars();
}

void EPGGrid::croppGridBars() {
  const auto range = cropRange();
  if (!range) return;
  // Cleared only once a range is known, so the debt outlasts a crop that couldn't happen.
  marginsOwed_ = false;
  // Works on a copy, so the loop stays valid should attached_ change while rows build cells.
  for (const auto& r : std::vector(attached_)) r->performCropping(range->first, range->second);
}

// --- motion --------------------------------------------------------------------------------------

double EPGGrid::calculateMoveDistance(Direction dir) {
  const auto velocity = hostVelocity();
  if (!velocity) return 0;
  const double v = dir == DIR_HORIZONTAL ? velocity->x : velocity->y;
  // With the default speed of 24, a velocity of 200 is cut to 150 and gives a fling of 3600.
  return moveSpeed * std::clamp(v, -kVelocityLimit, kVelocityLimit);
}

void EPGGrid::handleDrag(double x, double, Direction dir) {
  lastDirection_ = dir;
  if (dir != DIR_HORIZONTAL || !transform) return;
  transform->setLocation({static_cast<float>(clampX(x + panX)), transform->location().y});
  performCropping();
}

void EPGGrid::handleDragEnd(double distance, Direction dir) {
  lastDirection_ = dir;
  if (dir != DIR_HORIZONTAL || !transform) {
    checkPaging();
    return;
  }
  // Limited before the animation starts, so the fling ends inside the grid and the day shown at
  // once is the one it will land on.
  const double target = clampX(scrollX() + distance);
  if (const auto delegate = gridDelegate_.lock()) delegate->showDayAt(axis().timeAt(-target));
  // Set before the frame loop starts, which would otherwise take the grid for settled. It also
  // makes onTouchTap ignore taps during the fling.
  isMoving = true;
  moveStrip({static_cast<float>(target), transform->location().y}, dragEndInterval, moveEaseType,
            [this] { isMoving = false; });
  runEachFrame([this] {
    if (isMoving) {
      performCropping();
      return Step::Again;
    }
    checkPaging();
    return Step::Done;
  });
}

void EPGGrid::checkPaging() {
  const auto delegate = gridDelegate_.lock();
  if (!didStartDrag && delegate) {
    // The date shown is the view's, also after a slow drag across midnight.
    delegate->showDayAt(axis().timeAt(-scrollX()));
    delegate->gridSettled();
  }
  isMoving = false;
  // Filling the counter makes the next request crop immediately and start counting from 0 again.
  cropCount = defaultCropCount;
  performCropping();
}

// --- taps ----------------------------------------------------------------------------------------

std::optional<TouchAnswer> EPGGrid::onTouchTap(const GestureEvent& event) {
  if (isMoving || rows_.empty()) return TouchAnswer::Take;
  // Callbacks run below may drop the last outside reference to the grid.
  const auto keep = shared_from_this();
  const int index = calculateSelectedChannel(event.y);
  const auto r = row(index);
  const auto cell = r ? r->getSelectedEventId(event.x, event.y) : nullptr;
  if (!cell) return TouchAnswer::Take;
  // The null check matters: with nothing selected the lock gives null, which would equal the event
  // of an empty cell and count as a second tap.
  if (cell->event() && cell->event() == selected_.event.lock()) {
    if (eventClickCallback) eventClickCallback(*cell);
    return TouchAnswer::Take;
  }
  select(r, cell, index);
  return TouchAnswer::Take;
}

std::shared_ptr<EPGEventCell> EPGGrid::lastSelectedEvent() const {
  const auto event = selected_.event.lock();
  const auto r = selected_.row.lock();
  return event && r ? r->cellOf(event) : nullptr;
}

void EPGGrid::select(const EPGGridBarPtr& r, const EPGEventCellPtr& cell, int position) {
  // Looked up before selected_ changes. A previous cell that isn't built needs no reset, because a
  // row asks isSelected when it builds one.
  if (const auto previous = lastSelectedEvent(); previous && previous != cell) previous->setState(ACTIVE_STATE);
  cell->setState(FOCUSED_STATE);
  selected_ = {cell->event(), r};
  if (const auto delegate = gridDelegate_.lock()) {
    delegate->focusChannel(position);
    delegate->programmeSelected(*cell);
  }
}

void EPGGrid::selectOnAir(const EPGGridBarPtr& r, const EPGEventCellPtr& cell) {
  // The first row's programme on air stands in for a selection while there is none; a programme
  // chosen, or asked for again since, stays selected.
  if (selected_.event.lock()) return;
  // Looked up now, as rows may have been added or moved since the callback was set.
  const auto position = r && r->id() ? positionOf(*r->id()) : std::nullopt;
  if (cell && position) select(r, cell, *position);
}

void EPGGrid::forgetSelectionOf(const EPGEvent& event) {
  if (selected_.event.lock().get() == &event) selected_ = {};
}

// --- recordings ----------------------------------------------------------------------------------

EPGGridBarView* EPGGrid::epgGridBar(int position) { return row(position).get(); }

// Goes through all rows, attached or not, so a row scrolling in later already has its recordings.
void EPGGrid::updateNpvrData(const Id& channelId, const std::vector<NpvrRecordingPtr>& recordings) {
  for (const auto& r : rows_) {
    if (r->id() == channelId) r->updateNpvrData(recordings);
  }
}

void EPGGrid::clearNpvrData() {
  for (const auto& r : rows_) r->clearNpvrData();
}

void EPGGrid::destroy() {
  if (destroyed()) return;
  // Rows hand their cells back to the shared pool as they are destroyed, so the pool is emptied
  // after them.
  for (const auto& r : rows_) r->destroy();
  rows_.clear();
  attached_.clear();
  cellPool_->clear();
  eventClickCallback = nullptr;
  CarouselBase::destroy();
}

}  // namespace ostrel
