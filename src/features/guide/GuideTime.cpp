/*
 * Does the guide's calendar work on local broken-down time, so a day is a calendar day and not a
 * fixed 86400 seconds.
 */
#include "features/guide/GuideTime.h"

#include <array>
#include <cmath>
#include <ctime>

namespace ostrel {
namespace {

std::tm localOf(double instant) {
  // Rounds down, not towards zero: -0.5 belongs to second -1.
  const auto t = static_cast<std::time_t>(std::floor(instant));
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

std::string format(double instant, const char* pattern) {
  const auto tm = localOf(instant);
  std::array<char, 32> text{};
  const auto length = std::strftime(text.data(), text.size(), pattern, &tm);
  return {text.data(), length};
}

}  // namespace

std::string GuideTime::hourLabel(double instant) {
  const auto tm = localOf(instant);
  return format(instant, tm.tm_hour == 0 && tm.tm_min == 0 ? "%d.%m %H:%M" : "%H:%M");
}

std::string GuideTime::dayLabel(double instant) { return format(instant, "%d.%m.%y"); }

double GuideTime::shiftDays(double instant, int days) {
  auto tm = localOf(instant);
  const double fraction = instant - std::floor(instant);
  tm.tm_mday += days;
  // Lets mktime find out whether daylight saving applies on the new date; the old flag could move
  // the hour across a clock change. mktime also carries the day over, so 31 January plus one
  // becomes 1 February.
  tm.tm_isdst = -1;
  return static_cast<double>(std::mktime(&tm)) + fraction;
}

int GuideTime::dayNumber(double instant) {
  auto tm = localOf(instant);
  tm.tm_hour = 12;
  tm.tm_min = tm.tm_sec = 0;
  tm.tm_isdst = -1;
  // Noon in UTC terms of the local date: whole days apart whatever the zone.
  return static_cast<int>(std::floor(static_cast<double>(timegm(&tm)) / 86400.0));
}

}  // namespace ostrel
