// Which actions a programme's side bar offers, by recording state, time left and catch-up window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/guide/EPGSideBarActions.h"

namespace ostrel {
namespace {

constexpr double kNow = 1798452000;  // 2026-12-28T10:00:00Z

// Keeps the order in which the actions are offered, so comparing with a list checks the order of
// the buttons as well as their presence.
std::vector<std::string> labels(const nlohmann::json& event) {
  std::vector<std::string> out;
  for (const auto& action : epgSideBarActions(event, kNow)) out.push_back(action.label);
  return out;
}

// The end is given relative to kNow, so recordable(300) is a programme with exactly five minutes
// left.
nlohmann::json recordable(double endsIn) { return {{"recordable", true}, {"endAt", kNow + endsIn}, {"channel_id", 7}}; }

// An hour is left, well above the limit for recording, so differences between these cases come
// from the recording state alone.
nlohmann::json withRecording(std::string state) {
  auto event = recordable(3600);
  event["npvrData"] = {{"npvr_state", state}, {"epg_id", 1}};
  return event;
}

using Labels = std::vector<std::string>;

TEST(EPGSideBarActionsTest, RecordingButtonsFollowTheRecordingAndTheTimeLeft) {
  struct Case {
    const char* what;
    nlohmann::json event;
    Labels expected;
  };
  auto series = recordable(3600);
  series["series_uuid"] = "s-1";
  series["episode_uuid"] = "e-1";
  auto seriesWithoutEpisode = recordable(3600);
  seriesWithoutEpisode["series_uuid"] = "s-1";
  // The key is present but null, which must count the same as having no episode: the series action
  // is not offered.
  seriesWithoutEpisode["episode_uuid"] = nullptr;
  auto noEnd = recordable(0);
  noEnd.erase("endAt");
  // The limit is inclusive: 300 seconds left still offers "record", 299 does not, and an unknown
  // end counts as too late. A failed recording is treated as if there were none, so "record"
  // returns and "delete" goes.
  const std::vector<Case> cases = {
      {"ends in 300 s", recordable(300), {"watchChannel", "record"}},
      {"ends in 299 s", recordable(299), {"watchChannel"}},
      {"no end", noEnd, {"watchChannel"}},
      {"not recordable", {{"recordable", false}, {"endAt", kNow + 3600}}, {"watchChannel"}},
      {"a series episode", series, {"watchChannel", "record", "scheduleSeries"}},
      {"a series without episode", seriesWithoutEpisode, {"watchChannel", "record"}},
      {"scheduled", withRecording("scheduled"), {"watchChannel", "delete"}},
      {"ongoing", withRecording("ongoing"), {"watchChannel", "delete"}},
      {"completed", withRecording("completed"), {"watchChannel", "playRecording", "delete"}},
      {"failed", withRecording("failed"), {"watchChannel", "record"}},
  };
  for (const auto& c : cases) EXPECT_EQ(labels(c.event), c.expected) << c.what;
}

TEST(EPGSideBarActionsTest, CatchupShowsOnlyWithinItsWindowAndLast) {
  const auto catchup = [](nlohmann::json window) {
    // A completed recording makes "delete" the last action whenever catch-up is absent, so looking
    // at back() is enough to tell the two outcomes apart.
    auto event = withRecording("completed");
    event["catchup_event"] = std::move(window);
    return labels(event);
  };
  EXPECT_EQ(catchup({{"available_from", "2026-12-28T09:00:00Z"}, {"available_till", "2026-12-29T09:00:00Z"}}),
            (Labels{"watchChannel", "playRecording", "delete", "playCatchup"}));
  // The window opens exactly at kNow, so its first second counts as inside.
  EXPECT_EQ(catchup({{"available_from", "2026-12-28T10:00:00Z"}, {"available_till", "2026-12-28T10:00:01Z"}}).back(),
            "playCatchup")
      << "from now on";
  // The end lies one second before kNow, so however early the window opened, no catch-up is
  // offered.
  EXPECT_EQ(catchup({{"available_from", "2026-12-27T09:00:00Z"}, {"available_till", "2026-12-28T09:59:59Z"}}).back(),
            "delete")
      << "the window has passed";
  EXPECT_EQ(catchup({{"available_from", "2026-12-27T09:00:00Z"}}).back(), "delete") << "a window without an end";
}

}  // namespace
}  // namespace ostrel
