/*
 * Picks the next due time and turns it into a delay; a pending frame overrides the wakeup.
 */
#include "hosts/desktop/FramePacing.h"

#include <algorithm>

namespace ostrel::host {

double FramePacing::sleepSeconds(double now, double lastFrame, std::optional<double> wakeup, bool pendingFrame) {
  const double nextSlot = lastFrame + kFrameSeconds;
  double until = now + kLongestSleepSeconds;
  if (wakeup) until = std::max(*wakeup, nextSlot);
  if (pendingFrame) until = nextSlot;
  // A due time already past gives zero.
  return std::clamp(until - now, 0.0, kLongestSleepSeconds);
}

}  // namespace ostrel::host
