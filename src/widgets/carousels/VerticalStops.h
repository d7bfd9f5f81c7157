#pragma once
// Where a downward list comes to rest, for every list that scrolls vertically: a snap settles on the
// nearest entry's slot or at one of the list's two ends, and a fling heads for a slot or an end, from
// which a snap settles it. Positions are the strip's, within the carousel, growing downward.

#include <optional>

namespace ostrel {

struct VerticalStops {
  double rest = 0;   // the strip's rest line, where it stands with entry 1 first
  double pitch = 0;  // from one entry's slot to the next
  double gap = 0;    // the band below the rest line that the entries passed jump across
  int count = 0;
  int visible = 1;  // the entries in view, from the rest line down, when the list stands at its far end

  struct Stop {
    double y = 0;
    std::optional<int> selection;  // the entry the stop selects; none leaves the selection
    bool atEnd = false;            // a stop at either end, which a snap reaches in a share of its time
  };

  // The far end: the last `visible` entries stand from the rest line down.
  [[nodiscard]] double end() const;
  // From `y`, at rest or after a fling.
  [[nodiscard]] Stop snap(double y) const;
  // A fling of `distance` from `y`; `travel` is how far the list went down since the drag began.
  [[nodiscard]] Stop fling(double y, double distance, double travel) const;
};

}  // namespace ostrel
