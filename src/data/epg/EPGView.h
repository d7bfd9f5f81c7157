#pragma once
// The guide screen as its data model sees it: what part of the guide shows, the change reports it
// draws from, and its grid. The screen implements it; the data model cannot include the screen.

#include <optional>
#include <utility>

#include "data/epg/EPGDataListenerInterface.h"
#include "data/epg/EPGGridView.h"

namespace ostrel {

class EPGView : public EPGDataListenerInterface {
public:
  // Start and end (epoch seconds) of what the grid shows; none without a time ruler.
  [[nodiscard]] virtual std::optional<std::pair<double, double>> getVisibleTimeRange() = 0;
  // First visible row (from 1) and the number of rows shown; none without a channel column.
  [[nodiscard]] virtual std::optional<std::pair<int, int>> getVisibleChannels() = 0;
  // The screen drops the rows of the manager's channels before the manager empties them.
  virtual void rebuild() = 0;
  [[nodiscard]] virtual EPGGridView* grid() = 0;
};

}  // namespace ostrel
