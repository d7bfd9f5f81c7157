#pragma once
// One programme row of the guide's grid as the data model sees it: it can drop cells.

namespace ostrel {

class EPGGridBarView {
public:
  virtual ~EPGGridBarView() = default;
  // Drops every cell that overlaps startTime to endTime.
  virtual void deleteEvents(double startTime, double endTime) = 0;
  // Drops the cells that lie wholly within startTime to endTime and wholly outside min to max.
  virtual void deleteEvents(double startTime, double endTime, double min, double max) = 0;
};

}  // namespace ostrel
