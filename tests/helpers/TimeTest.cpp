/*
 * Checks conversions between timestamps, ISO texts and date tables, with the clock and the time
 * zone both under the test's control. Time reads the present from a function, so at() can freeze
 * it, and a ZoneGuard sets the zone for the scope it stands in. Two noons, one in winter and one
 * in summer, bring out mistakes with daylight saving. Input that cannot be read falls back to the
 * frozen present, which makes the fallback easy to recognise.
 */
#include "helpers/Time.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "ZoneGuard.h"

namespace ostrel {
namespace {

using test::ZoneGuard;

// 2024-01-15T12:00:00Z, in Warsaw's winter; 2024-07-15T12:00:00Z in its summer.
constexpr double kWinterNoon = 1705320000;
constexpr double kSummerNoon = 1721044800;

Time at(double now) {
  return Time([now] { return now; });
}

TEST(TimeTest, OffsetsIncludeDaylightSavingAndHalfHours) {
  struct Case {
    const char* zone;
    double now;
    double offset;
  };
  const Case cases[] = {
      {"UTC", kWinterNoon, 0},
      {"Europe/Warsaw", kWinterNoon, 3600},
      {"Europe/Warsaw", kSummerNoon, 7200},
      {"Asia/Kolkata", kSummerNoon, 19800},
      {"America/New_York", kWinterNoon, -18000},
  };
  for (const auto& c : cases) {
    const ZoneGuard zone(c.zone);
    // Offsets are in seconds and positive east of UTC: Kolkata's five and a half hours are 19800,
    // New York's winter gives -18000.
    EXPECT_EQ(at(c.now).getTimezoneOffset(), c.offset) << c.zone;
    EXPECT_EQ(at(c.now).localizedTime(), c.now + c.offset) << c.zone;
  }
}

TEST(TimeTest, IsoTextIsTheExactUtcInstantWhateverTheZoneAndNow) {
  struct Case {
    const char* text;
    double timestamp;
  };
  const Case cases[] = {
      {"2024-07-15T12:00:00Z", kSummerNoon},          {"2024-07-15T12:00:00", kSummerNoon},
      {"2024-07-15T12:00:00+02:00", kSummerNoon},  // the written offset is ignored
      {"2024-07-15T12:00:00.750-05:00", kSummerNoon}, {"2024-01-15T12:00:07Z", kWinterNoon + 7},
      {"2024-03-31T00:59:59Z", 1711846799},  // the last second before Warsaw springs forward
      {"2024-03-31T01:00:00Z", 1711846800},           {"2024-10-27T00:30:00Z", 1729989000},  // the hour Warsaw repeats
      {"2024-10-27T01:30:00Z", 1729992600},           {"1970-01-01T00:00:00Z", 0},
  };
  for (const char* zoneName : {"Europe/Warsaw", "Asia/Kolkata", "UTC"}) {
    const ZoneGuard zone(zoneName);
    // Now is taken from both halves of the year, so a conversion that applied today's offset to a
    // date in the other season would be an hour out.
    for (const double now : {kWinterNoon, kSummerNoon}) {
      const auto time = at(now);
      // A fraction of a second is dropped: the text with .750 gives the same instant as the one
      // without.
      for (const auto& c : cases) EXPECT_EQ(time.iso8601ToTimestamp(c.text), c.timestamp) << zoneName << " " << c.text;
    }
  }
}

TEST(TimeTest, TextOfAnotherFormGivesNow) {
  const auto time = at(kWinterNoon);
  // The form is strict: a T between date and time, seconds present, four digits for the year, two
  // for the other fields, and digits throughout.
  for (const auto* text : {"", "2024-07-15 12:00:00", "2024-07-15T12:00", "24-07-15T12:00:00Z", "2024-7-15T12:00:00Z",
                           "2024-07-15T1a:00:00Z"}) {
    EXPECT_EQ(time.iso8601ToTimestamp(text), kWinterNoon) << text;
  }
  EXPECT_EQ(time.iso8601ToTimestamp(std::nullopt), kWinterNoon);
}

TEST(TimeTest, IsoTextsAreWrittenInUtcWithTwoDigitFields) {
  EXPECT_EQ(Time::timestampToIso8601(0), "1970-01-01T00:00:00Z");
  // The fraction is cut off, not rounded up to the next second.
  EXPECT_EQ(Time::timestampToIso8601(kSummerNoon + 0.9), "2024-07-15T12:00:00Z");
  DateTable t{2024, 3, 9, 5, 7, 0};
  EXPECT_EQ(Time::timestampToIso8601(t), "2024-03-09T05:07:00Z");
  t.hour = 30;
  t.day = 0;
  // A table is written field by field as it stands. Hour 30 and day 0 are not carried here;
  // dateTableToTimestamp and normalizeDateTable do that.
  EXPECT_EQ(Time::timestampToIso8601(t), "2024-03-00T30:07:00Z");
}

TEST(TimeTest, DateTablesReadAsUtcCarryOverAndNeedTheirShape) {
  // A zone away from UTC is needed here: reading a table as local time would shift the results by
  // an hour or two, which UTC would hide.
  const ZoneGuard zone("Europe/Warsaw");
  const auto time = at(kWinterNoon);
  struct Case {
    DateTable t;
    double timestamp;
  };
  const Case cases[] = {
      {{2024, 7, 15, 12, 0, 0}, kSummerNoon},
      {{2024, 7, 14, 36, 0, 0}, kSummerNoon},  // hour 36 carries into the next day
      {{2024, 8, 0, 12, 0, 0}, 1722427200},    // day 0 is the last of July
      {{2024, 13, 1, 0, 0, 0}, 1735689600},    // month 13 is January of the next year
      {{999, 1, 1, 0, 0, 0}, kWinterNoon},     // the year needs four digits
      {{2024, 1, 1, 100, 0, 0}, kWinterNoon},  // fields need at most two
      {{2024, 1, 1, -1, 0, 0}, kWinterNoon},
  };
  for (const auto& c : cases) EXPECT_EQ(time.dateTableToTimestamp(c.t), c.timestamp) << Time::timestampToIso8601(c.t);
  // A text and its record go round to the same instant on both sides of the change.
  for (const double stamp : {1711846799.0, 1711846800.0, kSummerNoon}) {
    // stampToDate gives local fields, and reading them back as UTC lands ahead by the zone's
    // offset, so that is subtracted. The offset must be the one at this stamp: 3600 for the first,
    // and 7200 one second later.
    EXPECT_EQ(time.dateTableToTimestamp(Time::stampToDate(stamp)) - Time::timezoneOffsetAt(stamp), stamp);
  }
}

TEST(TimeTest, LocalRecordsReduceAndNormalise) {
  const ZoneGuard zone("Europe/Warsaw");
  const auto time = at(kSummerNoon);  // 14:00 local, daylight saving in force
  const auto local = Time::stampToDate(kSummerNoon);
  EXPECT_EQ(local.hour, 14);
  // Days of the year count from 1: the six months before July 2024 have 182 days, and 15 more make
  // 197.
  EXPECT_EQ(local.yday, 197);
  EXPECT_EQ(local.isdst, true);

  // Level 0 changes nothing, and level 3 below clears the time of day but keeps the day.
  EXPECT_EQ(time.reduceDate(0), local);
  const auto midnight = time.reduceDate(3);
  EXPECT_EQ(midnight.sec + midnight.min + midnight.hour, 0);
  EXPECT_EQ(midnight.day, 15);
  // Levels above 5 act as 5.
  EXPECT_EQ(time.reduceDate(9), time.reduceDate(5));

  // Level 4 reaches the day as well, and the reduced record normalises to the last day of the
  // month before, not to the first of July.
  const auto lastOfJune = Time::normalizeDateTable(time.reduceDate(4));
  EXPECT_EQ(lastOfJune.month, 6);
  EXPECT_EQ(lastOfJune.day, 30);
  EXPECT_EQ(lastOfJune.hour, 0);

  DateTable late = local;
  // Hour 30 is 24 + 6, so normalising gives six o'clock on the 16th.
  late.hour = 30;
  const auto next = Time::normalizeDateTable(late);
  EXPECT_EQ(next.day, 16);
  EXPECT_EQ(next.hour, 6);

  // Kolkata's half hour lands in the minutes of the record.
  const ZoneGuard kolkata("Asia/Kolkata");
  const auto shifted = Time::iso8601ToDate("2024-07-15T12:00:00Z");
  ASSERT_TRUE(shifted);
  EXPECT_EQ(shifted->hour, 17);
  EXPECT_EQ(shifted->min, 30);
  EXPECT_FALSE(Time::iso8601ToDate("tomorrow"));
}

}  // namespace
}  // namespace ostrel
