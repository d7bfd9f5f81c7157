#pragma once
// Dates and times of the programme guide. Timestamps are seconds since 1970 in UTC; a DateTable is
// a calendar record whose fields may lie out of range until it is normalised (an hour of 30, a day
// of 0). Local time is the process's time zone (TZ).
//
// "Now" comes from the clock the caller hands over, so a stepped host decides what time it is.
// Conversions of ISO 8601 texts and DateTables read as UTC are exact on either side of a
// daylight-saving change.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

struct DateTable {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int min = 0;
  int sec = 0;
  int yday = 1;  // 1 = 1 January
  // Whether daylight saving is in force; absent lets the time zone decide when the record is converted.
  std::optional<bool> isdst;

  friend bool operator==(const DateTable&, const DateTable&) = default;
};

class Time {
public:
  using Now = std::function<double()>;  // seconds since 1970 in UTC, with fractions

  explicit Time(Now now) : now_(std::move(now)) {}

  [[nodiscard]] double now() const { return now_(); }

  // The offset of local time from UTC in seconds, east positive, daylight saving included.
  [[nodiscard]] double getTimezoneOffset() const { return timezoneOffsetAt(now()); }
  [[nodiscard]] static double timezoneOffsetAt(double timestamp);
  // Now plus the current offset.
  [[nodiscard]] double localizedTime() const { return now() + getTimezoneOffset(); }

  // The local calendar record of a timestamp.
  [[nodiscard]] static DateTable stampToDate(double timestamp);
  // The local record of `timestamp` (default now) with the first min(n, 5) of sec, min, hour, day
  // and month set to 0, not normalised: reduceDate(3) is today at 00:00:00.
  [[nodiscard]] DateTable reduceDate(int n) const { return reduceDate(n, now()); }
  [[nodiscard]] static DateTable reduceDate(int n, double timestamp);
  // The local record of the instant that `t` names in local time: out-of-range fields carry over,
  // and the record's own isdst is honoured when it has one.
  [[nodiscard]] static DateTable normalizeDateTable(const DateTable& t);
  // The true instant that the record names in local time (out-of-range fields carry over; the
  // record's own isdst is honoured when it has one).
  [[nodiscard]] static double localTimestamp(const DateTable& t);
  // The local time (unnormalised, the zone's offset at that instant added to the time of day) of
  // the UTC date and time that the text begins with; absent unless it begins "YYYY-MM-DDThh:mm:ss".
  [[nodiscard]] static std::optional<DateTable> iso8601ToDate(std::string_view text);
  // The UTC instant that the text begins with; whatever follows the seconds (a "Z", fractions, a
  // zone offset) is ignored. Absent text or text of another form gives now.
  [[nodiscard]] double iso8601ToTimestamp(std::optional<std::string_view> text) const;
  // The same instant, or none for a text that does not start "YYYY-MM-DDThh:mm:ss".
  [[nodiscard]] static std::optional<double> iso8601Instant(std::string_view text);
  // "YYYY-MM-DDThh:mm:ssZ" of a timestamp in UTC (whole seconds).
  [[nodiscard]] static std::string timestampToIso8601(double timestamp);
  // The record's own fields, unconverted: fields from 0 to 9 with a leading zero, others plainly.
  [[nodiscard]] static std::string timestampToIso8601(const DateTable& t);
  // The instant of the record's fields read as UTC (out-of-range fields carry over); now unless the
  // year has four digits and the other five fields lie from 0 to 99.
  [[nodiscard]] double dateTableToTimestamp(const DateTable& t) const;

private:
  Now now_;
};

}  // namespace ostrel
