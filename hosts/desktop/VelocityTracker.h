#pragma once
// The speed of the finger over the last moments of a drag, in the unit the client's flings expect.
//
// The client turns the reported velocity into a fling distance in pixels by one multiplication:
// carousels by their factor of 15 and fling only when a component reaches 2 (so at least 30 px),
// the side bar's scroller by 30. Reporting pixels per 10 ms makes those factors physical: a
// carousel glides on as far as the finger would have gone in 0.15 s, the scroller 0.3 s, and the
// threshold of 2 is 200 px/s. A lazy drag (under 200 px/s) therefore snaps to the nearest entry,
// while a flick of 1500 px/s carries a carousel some 225 px, a few entries on.

#include <cstdint>
#include <deque>

#include "platform/NativeHelper.h"

namespace ostrel::host {

class VelocityTracker {
public:
  // Pixels per second become pixels per 10 ms.
  static constexpr double kReportedPerPixelPerSecond = 0.01;
  // Only this much recent motion counts, so a finger that stops before lifting flings nothing.
  static constexpr std::uint32_t kWindowMs = 100;

  // A new gesture starts at this point; what the last one measured stays reported until then.
  void start(std::uint32_t timeMs, float x, float y);
  void move(std::uint32_t timeMs, float x, float y);
  // The finger lifts here; the velocity of the gesture is settled.
  void end(std::uint32_t timeMs, float x, float y);

  // The last drag's velocity in the reported unit; zero before any.
  [[nodiscard]] Velocity velocity() const { return settled_; }
  // What the velocity would be if the finger lifted now, at `timeMs`.
  [[nodiscard]] Velocity current(std::uint32_t timeMs) const;

private:
  struct Sample {
    std::uint32_t timeMs;
    float x;
    float y;
  };
  void add(std::uint32_t timeMs, float x, float y);
  void forgetBefore(std::uint32_t timeMs);

  std::deque<Sample> samples_;
  Velocity settled_;
};

}  // namespace ostrel::host
