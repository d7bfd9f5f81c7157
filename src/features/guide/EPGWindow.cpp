/*
 * Joins the grid, the channel column, the hour ruler, the day switcher and the now-pointer into
 * one screen. The parts are looked up by their exposed names at each use, and work on a part that
 * is not there is skipped. setEpgManager does the joining: it passes the data model to the grid
 * and its start to the ruler, then links the transforms once until rebuild asks for it again.
 * Channel events go through the grid first, and the position it returns steers the column, which
 * keeps rows and entries in one order.
 */
#include "features/guide/EPGWindow.h"

#include "app/AppController.h"
#include "data/DataEvents.h"
#include "ui/LayoutLoader.h"

namespace ostrel {

EPGWindow::EPGWindow() : ChannelListKeeper(OnLost::Remove) {}

void EPGWindow::setActive() {
  nlohmann::json title = {{"name", kTitle}};
  if (AppController::current()) AppController::onEvent<UpdateEvent>({TreeNode::create(nullptr, title), 1});
  bindParts();
}

// Runs on activation and again at every setEpgManager. Binding again only overwrites the same
// settings, and it is how a clock given to setNow after the first binding reaches the grid and the
// switcher.
void EPGWindow::bindParts() {
  const auto self = std::dynamic_pointer_cast<EPGWindow>(shared_from_this());
  const auto grid = gridWidget();
  const auto column = channelListCarousel();
  if (grid) {
    grid->setGridDelegate(self);
    grid->setNow(now_);
  }
  if (column) {
    column->setGrid(grid);
    column->onSettled = [this] { gridSettled(); };
  }
  if (const auto switcher = daySwitcher()) {
    switcher->now = now_;
    switcher->moveView = [this](double instant) {
      const auto g = gridWidget();
      if (!g) return;
      // Not held to the grid's ends: the next drag brings the view back within them.
      g->centerOnPosition(g->axis().xAt(instant));
      g->checkPaging();
    };
  }
}

void EPGWindow::setEpgManager(const std::shared_ptr<EPGManager>& manager) {
  // A null manager changes nothing; an earlier one stays in place.
  if (!manager) return;
  epgManager_ = manager;
  bindParts();
  const auto grid = gridWidget();
  const auto ruler = timeBar();
  const auto column = channelListCarousel();
  if (grid) grid->setDataDelegate(manager);
  // The origin must be set before the view is centred below, because the pointer's position is
  // computed on the ruler's axis.
  if (ruler) ruler->setOrigin(manager->startAt());
  // Linking waits until all three parts exist; if one is missing, the next call tries again.
  if (!attrLinkEstablished_ && grid && ruler && column) {
    grid->transform->link(Link::Y, column->transform);
    ruler->transform->link(Link::X, grid->transform);
    // The width covers the hour after the last label too: at 100 pixels an hour, limits of 24 and
    // 72 give 97 hours, or 9700 pixels.
    grid->setGridWidth(ruler->scale * (ruler->limitMin + ruler->limitMax + 1));
    // The view's left edge an hour before now.
    grid->centerOnPosition(calculateTimePointerPosition() - ruler->scale);
    // Later openings skip this block, so the view is not centred again, until rebuild clears the
    // flag.
    attrLinkEstablished_ = true;
  }
  positionTimePointer();
}

// --- what shows ----------------------------------------------------------------------------------

std::optional<std::pair<double, double>> EPGWindow::getVisibleTimeRange() {
  const auto ruler = timeBar();
  return ruler ? ruler->getVisibleTimeRange() : std::nullopt;
}

std::optional<std::pair<int, int>> EPGWindow::getVisibleChannels() {
  const auto column = channelListCarousel();
  if (!column) return std::nullopt;
  return column->getVisibleChannels();
}

void EPGWindow::rebuild() {
  const auto grid = gridWidget();
  const auto column = channelListCarousel();
  // Walks a copy, so the loop does not depend on the kept list staying unchanged while rows are
  // removed.
  for (const auto& channel : std::vector(channels())) {
    const auto id = Record(*channel).id("id");
    // The grid knows channels by id, the column only by position. The position must therefore come
    // from the grid's removal and be used at once, before another removal shifts it.
    const auto position = grid && id ? grid->removeChannel(*id) : std::nullopt;
    if (column && position) column->removeChannelAt(*position);
  }
  resetChannels();
  // Positions count from 1, so this puts the column and the grid back at the first channel.
  if (column) column->moveToItem(1, CarouselBase::Motion::Immediate);
  if (grid) grid->firstIndex = 1;
  // Makes the next setEpgManager link the parts and centre the view near now again.
  attrLinkEstablished_ = false;
}

void EPGWindow::epgDataChanged(const EPGChange& change, double startTime, double endTime) {
  const auto grid = gridWidget();
  const auto position = grid ? grid->positionOf(change.channelId) : std::nullopt;
  // A change for a channel without a row is dropped.
  if (position) grid->row(*position)->epgDataChanged(startTime, endTime);
}

// --- channels ------------------------------------------------------------------------------------

void EPGWindow::addRow(const SharedRecord& channel) {
  const auto grid = gridWidget();
  const auto column = channelListCarousel();
  if (!grid) return;
  const int position = grid->addChannel(channel);
  // The entry takes the row's position, so that a name always stands beside its own row.
  if (column && position > 0) column->insertChannel(channel, position);
  // A channel that lands at the top takes the column's focus, even when another one stood there
  // before.
  if (position == 1 && column) column->focusItemWithIndex(1);
}

void EPGWindow::channelAdded(const SharedRecord& channel) {
  ChannelListKeeper::channelAdded(channel);
  addRow(channel);
}

void EPGWindow::channelLost(const SharedRecord& channel) {
  ChannelListKeeper::channelLost(channel);
  const auto grid = gridWidget();
  const auto id = channel ? Record(*channel).id("id") : std::nullopt;
  if (!grid || !id) return;
  // The row goes first because its removal yields the position of the entry to remove.
  const auto position = grid->removeChannel(*id);
  if (const auto column = channelListCarousel(); column && position) column->removeChannelAt(*position);
}

void EPGWindow::channelModified(const SharedRecord& channel) {
  ChannelListKeeper::channelModified(channel);
  const auto grid = gridWidget();
  const auto column = channelListCarousel();
  const auto id = channel ? Record(*channel).id("id") : std::nullopt;
  if (!grid || !column || !id) return;
  const auto position = grid->positionOf(*id);
  if (!position) return;
  const auto row = grid->row(*position);
  // A record without an lcn counts as not renumbered: the row's own number stands in, and the
  // entry is updated where it is.
  const double lcn = Record(*channel).number("lcn").value_or(row->lcn());
  if (lcn == row->lcn()) {
    column->modifyChannelAt(*position, channel);
    return;
  }
  // A renumbered channel moves, row and entry together, with what it shows: its programmes, and the
  // selection and focus when they are on it.
  if (const auto moved = grid->renumberChannel(*id, lcn)) column->moveChannel(moved->first, moved->second, channel);
}

void EPGWindow::channelStopped() {
  if (const auto switcher = daySwitcher()) switcher->onDayChange(now());
}

// --- the grid's questions ------------------------------------------------------------------------

void EPGWindow::focusChannel(int index) {
  // The column leads and the grid follows through the vertical link, so a focus change is made on
  // the column.
  if (const auto column = channelListCarousel()) column->focusItemWithIndex(index);
}

void EPGWindow::showDayAt(double instant) {
  if (const auto switcher = daySwitcher()) switcher->onDayChange(instant);
}

void EPGWindow::gridSettled() {
  // The manager is held weakly; once it is gone, settling does nothing.
  if (const auto manager = epgManager_.lock()) manager->updateDataWindow();
}

void EPGWindow::programmeSelected(const EPGEventCell& cell) {
  if (!AppController::current()) return;
  AppController::onEvent<UpdateEvent>({TreeNode::create(nullptr, cell.epgData()), std::nullopt});
}

// --- now-pointer ---------------------------------------------------------------------------------

double EPGWindow::calculateTimePointerPosition() const {
  const auto ruler = timeBar();
  return ruler ? ruler->axis().xAt(now()) : 0;
}

// Both the first showing and the timer's tick. It loads the pointer once, and if no loader was
// current or loading failed, the next tick tries again.
void EPGWindow::positionTimePointer() {
  if (!timePointer_) {
    if (auto* loader = LayoutLoader::current()) timePointer_ = loader->loadFromJson("Widget", "TimePointer");
    // Above the cells, below the ruler and the channel column that cover what scrolls past them.
    // Its dot, on the ruler's lower edge, takes a step of its own in the layout that puts it above
    // the ruler and its labels and below the day switcher.
    if (timePointer_) timePointer_->priorityStep = kTimePointerStep;
  }
  reattachTimePointer();
  // The timer calls this very method, so a new one starts only when none is kept. After
  // clearTimePointer, the next call starts it again.
  if (!timePointerTimer_) {
    timePointerTimer_ = Timer::every(kTimePointerPeriod, lifetime(), [this] { positionTimePointer(); });
  }
}

void EPGWindow::reattachTimePointer() {
  const auto ruler = timeBar();
  if (!timePointer_ || !ruler) return;
  // A pointer that already has a parent stays there; just its link and position are renewed.
  if (!timePointer_->parent()) timePointer_->attachTo(*this);
  if (!timePointer_->rootProp()) return;
  // Linked to the ruler's transform, the pointer scrolls with the hours, and its own x is a place
  // on the time axis: 1.5 hours after the origin at 100 pixels an hour gives 150.
  timePointer_->rootProp()->link(Link::Location, ruler->transform);
  timePointer_->rootProp()->setLocation({static_cast<float>(calculateTimePointerPosition()), 0});
}

void EPGWindow::clearTimePointer() {
  if (!timePointerTimer_) return;
  timePointerTimer_->stop();
  timePointerTimer_ = nullptr;
}

void EPGWindow::destroy() {
  if (destroyed()) return;
  clearTimePointer();
  attrLinkEstablished_ = false;
  // This callback and the column's hold a bare pointer to the window. They are cleared before
  // Window::destroy, while the parts can still be looked up.
  if (const auto switcher = daySwitcher()) switcher->moveView = nullptr;
  if (const auto column = channelListCarousel()) column->onSettled = nullptr;
  Window::destroy();
}

}  // namespace ostrel
