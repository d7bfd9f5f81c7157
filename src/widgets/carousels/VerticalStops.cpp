#include "widgets/carousels/VerticalStops.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

double VerticalStops::end() const { return visible < count ? rest - (count - visible) * pitch : rest; }

VerticalStops::Stop VerticalStops::snap(double y) const {
  if (count == 0 || pitch <= 0 || y >= rest) return {rest, 1, true};
  if (end() < y) {
    // The nearest slot; halfway between two goes to the later entry.
    const double slots = std::floor((rest + pitch / 2 - y) / pitch);
    return {rest - slots * pitch, static_cast<int>(slots) + 1, false};
  }
  if (visible < count) return {end(), count, true};
  return {rest, std::nullopt, true};
}

VerticalStops::Stop VerticalStops::fling(double y, double distance, double travel) const {
  const double span = (count - 1) * pitch + gap;
  const int shown = std::min(visible, count);
  if (y + distance <= rest - span + (shown - 1) * pitch) return {rest - (count - shown) * pitch, std::nullopt, true};
  if (y + distance >= rest) return {rest, std::nullopt, true};
  // A short pull downward reaches the slot above, where rounding down would keep the strip put.
  if (travel >= 0 && travel > 0.1 * pitch && travel < pitch / 2) distance += pitch / 2;
  const double target = std::max(std::floor((y + distance) / pitch) * pitch, rest - span + pitch);
  return {target, static_cast<int>(std::floor((rest - target + 0.01) / pitch)) + 1, false};
}

}  // namespace ostrel
