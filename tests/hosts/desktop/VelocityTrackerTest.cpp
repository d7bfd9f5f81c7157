#include "hosts/desktop/VelocityTracker.h"

#include <gtest/gtest.h>

namespace ostrel::host {
namespace {

// A drag along x at `pixelsPerSecond`, one move every 16 ms for `durationMs`, lifted at once.
Velocity steadyDrag(double pixelsPerSecond, std::uint32_t durationMs, std::uint32_t startMs = 1000) {
  VelocityTracker tracker;
  tracker.start(startMs, 100, 300);
  std::uint32_t t = startMs;
  for (; t + 16 <= startMs + durationMs; t += 16) {
    tracker.move(t + 16, static_cast<float>(100 + pixelsPerSecond * (t + 16 - startMs) / 1000), 300);
  }
  tracker.end(t, static_cast<float>(100 + pixelsPerSecond * (t - startMs) / 1000), 300);
  return tracker.velocity();
}

TEST(VelocityTracker, ReportsPixelsPerTenMilliseconds) {
  const Velocity flick = steadyDrag(-1500, 320);
  EXPECT_NEAR(flick.x, -15, 0.01);
  EXPECT_EQ(flick.y, 0);
}

TEST(VelocityTracker, ALazyDragStaysUnderTheCarouselsFlingThresholdAndAFlickPassesIt) {
  // The carousels fling only from a component of 2 and multiply it by 15 into pixels.
  constexpr double kThreshold = 2;
  constexpr double kCarouselFactor = 15;
  EXPECT_LT(steadyDrag(150, 500).x, kThreshold);
  const double flick = steadyDrag(2000, 200).x;
  EXPECT_GT(flick * kCarouselFactor, 250);  // more than one entry of a typical strip
}

TEST(VelocityTracker, OnlyTheLastHundredMillisecondsCount) {
  VelocityTracker tracker;
  tracker.start(0, 0, 0);
  tracker.move(50, 0, 500);  // fast, but long ago when the finger lifts
  tracker.move(400, 0, 500);
  tracker.move(450, 0, 510);
  tracker.end(500, 0, 520);
  EXPECT_NEAR(tracker.velocity().y, 2, 1e-9);  // 20 px in the last 100 ms
}

TEST(VelocityTracker, AFingerThatStopsBeforeLiftingFlingsNothing) {
  VelocityTracker tracker;
  tracker.start(0, 0, 0);
  tracker.move(16, 40, 0);
  tracker.move(32, 80, 0);
  tracker.end(300, 80, 0);
  EXPECT_EQ(tracker.velocity().x, 0);
  EXPECT_EQ(tracker.velocity().y, 0);
}

TEST(VelocityTracker, SparseMotionIsMeasuredOverItsLastStretch) {
  VelocityTracker tracker;
  tracker.start(0, 0, 0);
  tracker.end(150, 300, 0);  // one jump: 300 px in 150 ms
  EXPECT_NEAR(tracker.velocity().x, 20, 1e-9);
}

TEST(VelocityTracker, KeepsTheLastDragUntilTheNextEndsAndSurvivesTheClockWrapping) {
  VelocityTracker tracker;
  EXPECT_EQ(tracker.velocity().x, 0);
  const std::uint32_t nearWrap = 0xFFFFFFFFu - 20;
  tracker.start(nearWrap, 0, 0);
  tracker.move(nearWrap + 40, 0, 400);  // wraps past zero
  tracker.end(nearWrap + 40, 0, 400);
  EXPECT_NEAR(tracker.velocity().y, 100, 1e-9);
  tracker.start(5000, 0, 0);
  EXPECT_NEAR(tracker.velocity().y, 100, 1e-9);  // a tap's drag end would still read the last drag
}

}  // namespace
}  // namespace ostrel::host
