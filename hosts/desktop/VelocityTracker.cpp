#include "hosts/desktop/VelocityTracker.h"

namespace ostrel::host {

namespace {

constexpr double kMsPerSecond = 1000;

// SDL's millisecond stamps wrap after 49 days; differences in unsigned arithmetic stay right.
std::uint32_t elapsed(std::uint32_t from, std::uint32_t to) { return to - from; }

}  // namespace

void VelocityTracker::start(std::uint32_t timeMs, float x, float y) {
  samples_.clear();
  add(timeMs, x, y);
}

void VelocityTracker::move(std::uint32_t timeMs, float x, float y) { add(timeMs, x, y); }

void VelocityTracker::end(std::uint32_t timeMs, float x, float y) {
  add(timeMs, x, y);
  settled_ = current(timeMs);
  samples_.clear();
}

Velocity VelocityTracker::current(std::uint32_t timeMs) const {
  if (samples_.empty() || elapsed(samples_.back().timeMs, timeMs) > kWindowMs) return {};
  // The mean speed from the oldest sample inside the window to the newest. When motion is so
  // sparse that only the newest lies inside, the one before it measures the last stretch.
  std::size_t first = 0;
  while (elapsed(samples_[first].timeMs, timeMs) > kWindowMs) ++first;
  if (first + 1 == samples_.size() && first > 0) --first;
  const Sample& oldest = samples_[first];
  const Sample& newest = samples_.back();
  const std::uint32_t spanMs = elapsed(oldest.timeMs, newest.timeMs);
  if (spanMs == 0) return {};
  const double seconds = spanMs / kMsPerSecond;
  return {(newest.x - oldest.x) / seconds * kReportedPerPixelPerSecond,
          (newest.y - oldest.y) / seconds * kReportedPerPixelPerSecond};
}

void VelocityTracker::add(std::uint32_t timeMs, float x, float y) {
  samples_.push_back({timeMs, x, y});
  forgetBefore(timeMs);
}

void VelocityTracker::forgetBefore(std::uint32_t timeMs) {
  // Keep one sample older than the window, so that the window's start can still be measured
  // against the newest when motion is sparse.
  while (samples_.size() > 2 && elapsed(samples_[1].timeMs, timeMs) > kWindowMs) samples_.pop_front();
}

}  // namespace ostrel::host
