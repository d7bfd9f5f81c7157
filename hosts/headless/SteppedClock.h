#pragma once
// The headless wall clock: it starts at a given moment and moves only when the driver steps it, a
// whole frame of 1/60 s at a time, so that every run of the same commands sees the same times.

#include <cstdint>

#include "platform/Clock.h"

namespace ostrel::host {

class SteppedClock final : public Clock {
public:
  static constexpr int kFramesPerSecond = 60;

  explicit SteppedClock(double startSeconds) : start_(startSeconds) {}

  [[nodiscard]] double now() const override { return start_ + elapsed(); }
  // Seconds since the start, the monotonic time that the client is advanced to.
  [[nodiscard]] double elapsed() const { return static_cast<double>(frames_) / kFramesPerSecond; }
  [[nodiscard]] std::int64_t frames() const { return frames_; }

  void stepFrame() { ++frames_; }

private:
  double start_;
  // Counting frames rather than adding 1/60 keeps long runs free of rounding drift.
  std::int64_t frames_ = 0;
};

}  // namespace ostrel::host
