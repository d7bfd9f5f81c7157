#pragma once
// The channel column of the guide: one entry per row of the grid, in the grid's order, at the
// grid's row pitch. Vertical scrolling of the guide is done here; the grid's rows follow. Only the
// entries in view are attached.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/Timer.h"
#include "features/guide/EPGChannelListCarouselButton.h"
#include "features/guide/EPGGrid.h"
#include "widgets/carousels/CarouselBase.h"
#include "widgets/carousels/VerticalStops.h"

namespace ostrel {

class EPGChannelListCarousel : public CarouselBase {
public:
  [[nodiscard]] std::string_view className() const override { return "EPGChannelListCarousel"; }

  void initialize(const Record& options) override;
  void calculateDimensions() override;
  void applyDimensions() override;
  void destroy() override;

  void setGrid(const std::shared_ptr<EPGGrid>& grid) { grid_ = grid; }
  // A new entry for the channel at `position` (from 1), the position of its row.
  void insertChannel(const SharedRecord& channel, int position);
  void removeChannelAt(int position);
  // The entry of that position takes the record.
  void modifyChannelAt(int position, const SharedRecord& channel);
  // The entry at `from` takes the record and moves to `to`, the new position of its row; the focused
  // entry stays the focused one.
  void moveChannel(int from, int to, const SharedRecord& channel);
  [[nodiscard]] std::shared_ptr<EPGChannelListCarouselButton> entry(int position) const;

  [[nodiscard]] double getItemOffsetForIndex(int index) const override;
  void moveToItem(int index, Motion motion = Motion::Animated) override;
  // First visible position (from 1) and how many entries the column's height spans.
  [[nodiscard]] std::pair<int, int> getVisibleChannels() const;
  // Attaches the entries in view, detaches the others, and has the grid follow; `margins` says when
  // the rows that scroll in get the cells beyond the view.
  void syncEntries(EPGGrid::Margins margins = EPGGrid::Margins::Now);
  [[nodiscard]] double scrollY() const { return stripPosition().y - transformOffsetY; }

  // Entries out of view that keep their logos, so that flinging back shows them without handing
  // them to the decoder again: at most this many, and none further than this many rows from the view.
  static constexpr std::size_t kKeptLogos = 24;
  // While the column passes more rows a second than this, entries that come into view wait for their
  // logos until it slows down or rests: a fling through hundreds of channels would otherwise fetch
  // and decode a logo for every row it carries past.
  static constexpr double kLogoRowsPerSecond = 15;
  // A column held still that long, under a finger, counts as at rest.
  static constexpr Seconds kLogoPause{0.15};

  // The entries that stand whole from the top when the column is at its far end.
  int visibleElements = 1;
  // Told when the column comes to rest or an entry is tapped.
  std::function<void()> onSettled;

protected:
  std::optional<TouchAnswer> onTouchTap(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchDragStart(const GestureEvent& event) override;
  void handleDrag(double x, double y, Direction direction) override;
  [[nodiscard]] double calculateMoveDistance(Direction direction) override;
  void handleDragEnd(double distance, Direction direction) override;
  void checkPaging() override;

private:
  // Every entry's index is its position again, from the offset `from` on.
  void renumberFrom(std::size_t from);
  [[nodiscard]] VerticalStops stops() const;
  // Held between the column's two ends.
  [[nodiscard]] double clampY(double y) const;
  // The entries that the column's height spans, the one cut at its foot counted.
  [[nodiscard]] int entriesInView() const;
  // Eases the strip to `y`, the entries and rows following on every frame, then runs `done`.
  void moveThen(double y, Seconds time, Ease curve, std::function<void()> done);

  // Entries that left the view and still hold their logos, the longest gone first.
  void keepLogoOf(const std::shared_ptr<EPGChannelListCarouselButton>& entry);
  // Kept entries that the view has left far behind let go of their logos.
  void dropFarLogos(int first, int last);
  // Weighs the column's speed since the last frame's sync: whether entries coming into view wait.
  void weighSpeed();
  // The entries in view that wait for their logos ask for them.
  void releaseLogos();

  std::weak_ptr<EPGGrid> grid_;
  std::vector<CarouselItemPtr> attached_;
  std::deque<std::shared_ptr<EPGChannelListCarouselButton>> keptLogos_;
  bool logosWait_ = false;
  bool entriesWait_ = false;  // some entry in view waits for its logo
  TimerPtr logoPause_;
  double weighedAt_ = 0;  // engine time and strip position of the last weighing
  double weighedY_ = 0;
};

}  // namespace ostrel
