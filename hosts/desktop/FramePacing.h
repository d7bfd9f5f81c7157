#pragma once
// How long the main loop may sleep: until the client's next wakeup, never past the longest sleep, and
// never so briefly that frames come faster than the display's rate, vsync or not.

#include <optional>

namespace ostrel::host {

class FramePacing {
public:
  static constexpr double kFrameSeconds = 1.0 / 60;
  static constexpr double kLongestSleepSeconds = 3600;  // SDL's timeout is an int of milliseconds

  // `wakeup` is the client's next wakeup, `pendingFrame` whether it has a frame to draw now; all times
  // in the same seconds as `now`.
  [[nodiscard]] static double sleepSeconds(double now, double lastFrame, std::optional<double> wakeup,
                                           bool pendingFrame);
};

}  // namespace ostrel::host
