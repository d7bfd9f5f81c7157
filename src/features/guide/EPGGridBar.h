#pragma once
// One channel's row of programme cells in the guide's grid. It keeps the channel's programmes in
// start order, at most one per programme, and makes cells only for those near the view while the
// row itself is attached: a row out of view holds no visuals and does no layout work.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "data/epg/EPGGridBarView.h"
#include "data/epg/EPGManager.h"
#include "features/guide/EPGCellPool.h"
#include "features/guide/EPGEventCell.h"
#include "features/guide/GuideTime.h"
#include "helpers/Id.h"
#include "ui/Widget.h"

namespace ostrel {

class EPGGridBar : public Widget, public EPGGridBarView {
public:
  [[nodiscard]] std::string_view className() const override { return "EPGGridBar"; }

  void initialize(const Record& options) override;
  void destroy() override;

  void setAxis(const GuideTime& axis) { axis_ = axis; }
  void setDataDelegate(const std::weak_ptr<EPGManager>& manager) { dataDelegate_ = manager; }
  void setNow(Time::Now now) { now_ = std::move(now); }
  // Where the row takes its cells from and gives them back to; without one it keeps a pool of its own.
  void setCellPool(std::shared_ptr<EPGCellPool> pool) { pool_ = std::move(pool); }

  // Takes the programmes of [startTime, endTime] from the data model again; cells follow when the
  // row is in view.
  void epgDataChanged(double startTime, double endTime);
  // Makes the cells of the programmes that overlap the range and drops the others.
  void performCropping(double startTime, double endTime);
  // Drops every cell; the programmes stay known.
  void releaseCells();

  // The cell under a point of the screen, focused; none when no cell lies there.
  EPGEventCellPtr getSelectedEventId(double screenX, double screenY);
  // The cell of the programme on air at `instant`, when it is built.
  [[nodiscard]] EPGEventCellPtr cellAt(double instant) const;
  // The cell that shows this programme, when it is built.
  [[nodiscard]] EPGEventCellPtr cellOf(const EPGEventPtr& event) const;

  void deleteEvents(double startTime, double endTime) override;
  void deleteEvents(double startTime, double endTime, double min, double max) override;
  void updateNpvrData(const std::vector<NpvrRecordingPtr>& recordings);
  void clearNpvrData();

  [[nodiscard]] const std::optional<Id>& id() const { return id_; }
  [[nodiscard]] double lcn() const { return lcn_; }
  void setLcn(double lcn) { lcn_ = lcn; }
  [[nodiscard]] std::vector<EPGEventPtr> events() const;
  [[nodiscard]] std::vector<EPGEventCellPtr> cells() const;

  bool focusOnInit = false;
  // Told when the row lets go of a programme, so that the grid forgets it when it was the selected
  // one. A cell that only leaves the view does not count: its programme is still there.
  std::function<void(const EPGEvent&)> onEventDiscarded;
  // Told when a rebuild brings a programme back as a new record of the same id, the old record first.
  std::function<void(const EPGEvent&, const EPGEventPtr&)> onEventReplaced;
  // Asked of every cell built, so that the selected programme looks selected whenever it shows.
  std::function<bool(const EPGEvent&)> isSelected;
  // Told when a rebuild covers the programme on air of a row that selects it.
  std::function<void(const EPGEventCellPtr&)> onSelectOnAir;

private:
  struct Slot {
    EPGEventPtr event;
    EPGEventCellPtr cell;
  };
  EPGEventCellPtr makeCell(const EPGEventPtr& event);
  // The cell goes back to the pool; the programme stays.
  void releaseCell(Slot& slot);
  // The programmes that go, their cells given back, without telling anyone.
  std::vector<EPGEventPtr> takeWhere(const std::function<bool(const EPGEvent&)>& goes);
  void removeWhere(const std::function<bool(const EPGEvent&)>& goes);
  [[nodiscard]] bool known(const EPGEvent& event) const;
  // The programme the row holds under the id of `event`, when it has one.
  [[nodiscard]] EPGEventPtr sameProgramme(const EPGEvent& event) const;
  [[nodiscard]] double now() const { return now_ ? now_() : 0; }
  EPGCellPool& pool();

  std::optional<Id> id_;
  double lcn_ = 0;
  GuideTime axis_;
  std::weak_ptr<EPGManager> dataDelegate_;
  Time::Now now_;
  std::vector<Slot> slots_;  // every programme in start order, with its cell while it has one
  std::optional<std::pair<double, double>> range_;
  std::shared_ptr<EPGCellPool> pool_;
};

using EPGGridBarPtr = std::shared_ptr<EPGGridBar>;

}  // namespace ostrel
