#pragma once
// The programme grid of the guide: one row per channel in channel-number order, each holding the
// channel's programme cells along a time axis of `scale` pixels per hour. It scrolls horizontally
// through the whole guide by drag and fling, follows the channel column vertically, keeps only the
// rows in view attached and only the cells near the view built, and turns taps into a selection
// of a programme (first tap) or its action (second tap).

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "data/epg/EPGGridView.h"
#include "data/epg/EPGManager.h"
#include "features/guide/EPGGridBar.h"
#include "features/guide/EPGGridDelegate.h"
#include "features/guide/GuideTime.h"
#include "widgets/carousels/CarouselBase.h"

namespace ostrel {

class EPGGrid : public CarouselBase, public EPGGridView {
public:
  static constexpr double kGridMoveSpeed = 24;
  static constexpr Seconds kGridDragEndInterval{0.5};
  static constexpr int kDefaultCropCount = 10;
  static constexpr double kVelocityLimit = 150;
  // Cells stay built this far beyond either edge of the view.
  static constexpr double kCropMarginSeconds = 7200;

  using EventClickCallback = std::function<void(EPGEventCell&)>;

  [[nodiscard]] std::string_view className() const override { return "EPGGrid"; }

  void initialize(const Record& options) override;
  void calculateDimensions() override;
  void destroy() override;
  void moveToItem(int, Motion) override {}

  void setGridDelegate(const std::shared_ptr<EPGGridDelegate>& delegate) { gridDelegate_ = delegate; }
  void setDataDelegate(const std::shared_ptr<EPGManager>& manager);
  void setNow(Time::Now now) { now_ = std::move(now); }
  [[nodiscard]] GuideTime axis() const { return {origin_, scale}; }

  // A row for a channel at its place in channel-number order; its position (from 1).
  int addChannel(const SharedRecord& channel);
  // The row of that channel goes; its position, or none when it has no row.
  std::optional<int> removeChannel(const Id& channelId);
  // The row of that channel takes another number and moves to its place, keeping its programmes and
  // the selection on them; its position before and after, or none when it has no row.
  std::optional<std::pair<int, int>> renumberChannel(const Id& channelId, double lcn);
  [[nodiscard]] std::optional<int> positionOf(const Id& channelId) const;
  void setGridWidth(double newWidth) { gridWidth = std::max(gridWidth, newWidth); }
  void centerOnPosition(double x);
  [[nodiscard]] int calculateSelectedChannel(double y) const;

  // How far beyond the view a row scrolling in builds its cells.
  enum class Margins {
    Now,    // the crop margins at once
    Later,  // only the view while the column moves; the margins at the grid's next crop
  };
  // Attaches the rows in view and detaches the others, however far the column moved.
  void syncRows(Margins margins = Margins::Now);
  // Horizontal: crops the cells of the rows in view, on every `defaultCropCount`+1-th request, and at
  // the first request after rows scrolled in without their margins.
  void performCropping();
  void croppGridBars();
  // Settling after a gesture: tells the screen, crops at once.
  void checkPaging() override;

  // EPGGridView.
  EPGGridBarView* epgGridBar(int position) override;
  void updateNpvrData(const Id& channelId, const std::vector<NpvrRecordingPtr>& recordings) override;
  void clearNpvrData() override;

  [[nodiscard]] const std::vector<EPGGridBarPtr>& epgGridBars() const { return rows_; }
  [[nodiscard]] EPGGridBarPtr row(int position) const;
  [[nodiscard]] double scrollX() const { return stripPosition().x; }
  // The cell of the selected programme, while it is built.
  [[nodiscard]] std::shared_ptr<EPGEventCell> lastSelectedEvent() const;

  double scale = 0;
  double elementHeight = 0;
  int visibleElements = 0;
  double gridWidth = 0;
  int firstIndex = 1;
  int lastIndex = 1;
  int cropCount = 0;
  int defaultCropCount = kDefaultCropCount;
  EventClickCallback eventClickCallback;

protected:
  std::optional<TouchAnswer> onTouchTap(const GestureEvent& event) override;
  void handleDrag(double x, double y, Direction direction) override;
  [[nodiscard]] double calculateMoveDistance(Direction direction) override;
  void handleDragEnd(double distance, Direction direction) override;

private:
  [[nodiscard]] double clampX(double x) const;
  [[nodiscard]] double verticalOffset() const;
  [[nodiscard]] std::optional<std::pair<double, double>> cropRange() const;
  void attachRow(int position, Margins margins);
  // Where a row of that number goes: after the rows of its number, which keep their order of arrival.
  [[nodiscard]] std::vector<EPGGridBarPtr>::iterator placeFor(double lcn);
  void select(const EPGGridBarPtr& row, const EPGEventCellPtr& cell, int position);
  void forgetSelectionOf(const EPGEvent& event);
  void selectOnAir(const EPGGridBarPtr& row, const EPGEventCellPtr& cell);

  LayoutValue scaleDefault = 0.0;
  LayoutValue elementHeightDefault = 0.0;
  double origin_ = 0;
  Direction lastDirection_ = DIR_NONE;
  // Some attached row holds only the cells in view.
  bool marginsOwed_ = false;
  std::vector<EPGGridBarPtr> rows_;
  std::vector<EPGGridBarPtr> attached_;
  // Shared by the rows, so that cells let go of by a row scrolling out serve the rows scrolling in.
  std::shared_ptr<EPGCellPool> cellPool_ = std::make_shared<EPGCellPool>();
  // The selection is the programme's, not its cell's: a cell is let go of whenever its row or its
  // hours leave the view, and the programme that comes back is still the selected one.
  struct Selection {
    std::weak_ptr<EPGEvent> event;
    std::weak_ptr<EPGGridBar> row;
  };
  Selection selected_;
  std::weak_ptr<EPGGridDelegate> gridDelegate_;
  std::weak_ptr<EPGManager> dataDelegate_;
  Time::Now now_;
};

using EPGGridPtr = std::shared_ptr<EPGGrid>;

}  // namespace ostrel
