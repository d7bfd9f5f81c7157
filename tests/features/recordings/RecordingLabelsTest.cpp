#include "features/recordings/RecordingLabels.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/ZoneGuard.h"

namespace ostrel::test {
namespace {

// 2026-12-28 10:00 UTC, 11:00 in Warsaw.
constexpr double kNow = 1798452000;

// A date the name lacks, or cannot be read, is now; the rest of the span is as the name says.
TEST(RecordingLabels, TheSpanTakesNowForEveryDateTheNameLacks) {
  const ZoneGuard zone("Europe/Warsaw");
  const Time time([] { return kNow; });
  struct Case {
    const char* name;
    const char* span;
  };
  const Case cases[] = {
      {"12::News::2026-12-28T08:30:00Z::2026-12-28T09:15:00Z", "2026/12/28 09:30 - 2026/12/28 10:15"},
      {"12::News::2026-12-28T08:30:00Z", "2026/12/28 09:30 - 2026/12/28 11:00"},
      {"12::News", "2026/12/28 11:00 - 2026/12/28 11:00"},
      {"12::News::soon::2026-12-28T09:15:00Z", "2026/12/28 11:00 - 2026/12/28 10:15"},
      {"", "2026/12/28 11:00 - 2026/12/28 11:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const nlohmann::json recording{{"name", c.name}, {"npvr_state", "ongoing"}};
    EXPECT_EQ(RecordingLabels::subText(Record(recording), time), c.span);
  }
  const nlohmann::json failed{{"name", "12::News"}, {"npvr_state", "failed"}, {"failure_reason", 99}};
  EXPECT_EQ(RecordingLabels::subText(Record(failed), time), "") << "a failure shows its reason, not a span";
}

}  // namespace
}  // namespace ostrel::test
