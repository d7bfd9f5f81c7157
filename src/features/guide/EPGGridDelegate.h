#pragma once
// What the guide's grid asks of the screen that holds it: the channel column's focus, the day
// indicator, the now-pointer, the visible time range, and the news that the grid came to rest or
// that a programme was picked.

#include <optional>
#include <utility>

namespace ostrel {

class EPGEventCell;

class EPGGridDelegate {
public:
  virtual ~EPGGridDelegate() = default;
  virtual void focusChannel(int index) = 0;
  // The view's left edge now shows this instant.
  virtual void showDayAt(double instant) = 0;
  virtual void positionTimePointer() = 0;
  [[nodiscard]] virtual std::optional<std::pair<double, double>> getVisibleTimeRange() = 0;
  virtual void gridSettled() = 0;
  // A first tap on a cell.
  virtual void programmeSelected(const EPGEventCell& cell) = 0;
};

}  // namespace ostrel
