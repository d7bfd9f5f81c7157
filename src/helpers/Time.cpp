#include "helpers/Time.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <utility>

namespace ostrel {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::size_t kIsoLength = 19;  // "YYYY-MM-DDThh:mm:ss"

// Days from 1970-01-01 to the given civil date, proleptic Gregorian; any month carries into the year.
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  year += (month - 1 >= 0 ? (month - 1) / 12 : -((12 - month) / 12));
  month = ((month - 1) % 12 + 12) % 12 + 1;
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yoe = year - era * 400;
  const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The fields read as UTC, every one of them carrying over.
double utcTimestamp(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour, std::int64_t min,
                    std::int64_t sec) {
  return static_cast<double>(daysFromCivil(year, month, 1) * kSecondsPerDay + (day - 1) * kSecondsPerDay + hour * 3600 +
                             min * 60 + sec);
}

DateTable fromTm(const std::tm& tm) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,     tm.tm_hour,
          tm.tm_min,         tm.tm_sec,     tm.tm_yday + 1, tm.tm_isdst > 0};
}

std::tm localTm(double timestamp) {
  const auto t = static_cast<std::time_t>(std::floor(timestamp));
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

std::tm utcTm(double timestamp) {
  const auto t = static_cast<std::time_t>(std::floor(timestamp));
  std::tm tm{};
  gmtime_r(&t, &tm);
  return tm;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

struct IsoFields {
  int year, month, day, hour, min, sec;
};

std::optional<IsoFields> readIso(std::string_view text) {
  static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
  if (text.size() < kIsoLength) return std::nullopt;
  for (std::size_t i = 0; i < kIsoLength; ++i) {
    if (kShape[i] == 'd' ? !isDigit(text[i]) : text[i] != kShape[i]) return std::nullopt;
  }
  return IsoFields{digits(text, 0, 4),  digits(text, 5, 2),  digits(text, 8, 2),
                   digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2)};
}

void appendPadded(std::string& out, int value) {
  if (value >= 0 && value <= 9) out += '0';
  out += std::to_string(value);
}

}  // namespace

double Time::timezoneOffsetAt(double timestamp) {
  const auto local = localTm(timestamp);
  const auto utc = utcTm(timestamp);
  return utcTimestamp(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec) -
         utcTimestamp(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

DateTable Time::stampToDate(double timestamp) { return fromTm(localTm(timestamp)); }

DateTable Time::reduceDate(int n, double timestamp) {
  auto t = stampToDate(timestamp);
  int* fields[] = {&t.sec, &t.min, &t.hour, &t.day, &t.month};
  for (int i = 0; i < n && i < 5; ++i) *fields[i] = 0;
  return t;
}

DateTable Time::normalizeDateTable(const DateTable& t) { return stampToDate(localTimestamp(t)); }

double Time::localTimestamp(const DateTable& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.min;
  tm.tm_sec = t.sec;
  tm.tm_isdst = t.isdst ? (*t.isdst ? 1 : 0) : -1;
  return static_cast<double>(std::mktime(&tm));
}

std::optional<DateTable> Time::iso8601ToDate(std::string_view text) {
  const auto f = readIso(text);
  if (!f) return std::nullopt;
  const double instant = utcTimestamp(f->year, f->month, f->day, f->hour, f->min, f->sec);
  const auto offset = static_cast<int>(timezoneOffsetAt(instant));
  DateTable t{f->year, f->month, f->day, f->hour + offset / 3600, f->min + (offset % 3600) / 60, f->sec};
  t.yday = static_cast<int>(daysFromCivil(f->year, f->month, f->day) - daysFromCivil(f->year, 1, 1)) + 1;
  t.isdst = localTm(instant).tm_isdst > 0;
  return t;
}

double Time::iso8601ToTimestamp(std::optional<std::string_view> text) const {
  if (!text) return now();
  const auto f = readIso(*text);
  if (!f) return now();
  return utcTimestamp(f->year, f->month, f->day, f->hour, f->min, f->sec);
}

std::optional<double> Time::iso8601Instant(std::string_view text) {
  const auto f = readIso(text);
  if (!f) return std::nullopt;
  return utcTimestamp(f->year, f->month, f->day, f->hour, f->min, f->sec);
}

std::string Time::timestampToIso8601(double timestamp) { return timestampToIso8601(fromTm(utcTm(timestamp))); }

std::string Time::timestampToIso8601(const DateTable& t) {
  std::string out = std::to_string(t.year);
  for (const auto& [separator, value] : {std::pair{'-', t.month}, std::pair{'-', t.day}, std::pair{'T', t.hour},
                                         std::pair{':', t.min}, std::pair{':', t.sec}}) {
    out += separator;
    appendPadded(out, value);
  }
  out += 'Z';
  return out;
}

double Time::dateTableToTimestamp(const DateTable& t) const {
  const auto inRange = [](int v) { return v >= 0 && v <= 99; };
  if (t.year < 1000 || t.year > 9999) return now();
  if (!inRange(t.month) || !inRange(t.day) || !inRange(t.hour) || !inRange(t.min) || !inRange(t.sec)) return now();
  return utcTimestamp(t.year, t.month, t.day, t.hour, t.min, t.sec);
}

}  // namespace ostrel
