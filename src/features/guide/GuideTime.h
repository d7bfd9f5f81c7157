#pragma once
// The guide's one time axis: x = 0 is the instant of local midnight that starts the guide, and every
// pixel counts true elapsed time from it, so cells, hour labels, the now-pointer and day switching
// agree on the days when the clocks change and in zones with half-hour offsets. Also the texts of
// the hour labels and the day indicator, in local time.

#include <string>

namespace ostrel {

struct GuideTime {
  static constexpr double kSecondsPerHour = 3600;

  double origin = 0;  // epoch seconds
  double scale = 0;   // pixels per hour

  [[nodiscard]] double xAt(double instant) const { return scale * (instant - origin) / kSecondsPerHour; }
  [[nodiscard]] double timeAt(double x) const { return scale > 0 ? origin + x / scale * kSecondsPerHour : origin; }

  // "31.12 00:00" at a local midnight, else "14:00".
  [[nodiscard]] static std::string hourLabel(double instant);
  // "31.12.26".
  [[nodiscard]] static std::string dayLabel(double instant);
  // The same local time of day `days` calendar days later (earlier when negative).
  [[nodiscard]] static double shiftDays(double instant, int days);
  // The local calendar day of an instant, as a number that grows by one a day.
  [[nodiscard]] static int dayNumber(double instant);
};

}  // namespace ostrel
