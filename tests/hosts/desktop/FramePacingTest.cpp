#include "hosts/desktop/FramePacing.h"

#include <gtest/gtest.h>

namespace ostrel::host {
namespace {

TEST(FramePacing, SleepsUntilTheWakeupButNeverDrawsFasterThanTheFrameRate) {
  constexpr double kFrame = FramePacing::kFrameSeconds;
  struct Case {
    const char* what;
    double now;
    double lastFrame;
    std::optional<double> wakeup;
    bool pendingFrame;
    double sleep;
  };
  const Case cases[] = {
      {"nothing to wait for: the longest sleep", 100, 90, std::nullopt, false, FramePacing::kLongestSleepSeconds},
      {"a timer in 2 s", 100, 90, 102, false, 2},
      {"a timer already due", 100, 90, 99, false, 0},
      {"an animation right after a frame waits for the next slot", 100, 100, 100, false, kFrame},
      {"a pending frame waits out the slot", 100, 100 - kFrame / 2, 105, true, kFrame / 2},
      {"a pending frame long after the last is drawn at once", 100, 50, std::nullopt, true, 0},
      {"a wakeup past the longest sleep is cut", 0, 0, 1e9, false, FramePacing::kLongestSleepSeconds},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(FramePacing::sleepSeconds(c.now, c.lastFrame, c.wakeup, c.pendingFrame), c.sleep, 1e-9) << c.what;
  }
}

}  // namespace
}  // namespace ostrel::host
