/*
 * Weighs one programme record at one instant and appends the offers in a fixed order, led by
 * watching the channel, which any record gets. The recording's state chooses between scheduling,
 * playing and deleting. Catch-up is judged apart from all that, by its time window alone.
 */
#include "features/guide/EPGSideBarActions.h"

#include "helpers/Record.h"
#include "helpers/Time.h"

namespace ostrel {
namespace {

// An absent key and an explicit JSON null both count as not there.
bool present(const Record& record, std::string_view key) {
  const auto* value = record.member(key).json();
  return value && !value->is_null();
}

}  // namespace

std::vector<EPGSideBarAction> epgSideBarActions(const nlohmann::json& epgData, double now) {
  const Record event(epgData);
  std::vector<EPGSideBarAction> out{{"watchChannel", "watch_channel"}};
  const bool recordable = event.boolean("recordable").value_or(false);
  const auto recording = event.record("npvrData");
  const bool hasRecording = recording.isObject();
  const auto state = recording.text("npvr_state").value_or("");
  if (recordable) {
    const auto endAt = event.number("endAt");
    // A failed recording may be scheduled again. With the end at 10000, the offer stands up to and
    // including now = 9700.
    if ((!hasRecording || state == "failed") && endAt && *endAt - kRecordLeadSeconds >= now)
      out.push_back({"record", "schedule_recording"});
    if (!hasRecording && present(event, "series_uuid") && present(event, "episode_uuid"))
      out.push_back({"scheduleSeries", "schedule_series"});
    if (hasRecording && state == "completed") out.push_back({"playRecording", "play_recording"});
    // A recording without a state reads as "", so it can be deleted but not played.
    if (hasRecording && state != "failed") out.push_back({"delete", "delete_recording"});
  }
  const auto catchup = event.record("catchup_event");
  if (catchup.isObject()) {
    const Time time([now] { return now; });
    // A missing or unreadable time reads as now, so a window without an end never opens.
    const double from = time.iso8601ToTimestamp(catchup.text("available_from"));
    const double till = time.iso8601ToTimestamp(catchup.text("available_till"));
    if (from <= now && now < till) out.push_back({"playCatchup", ""});
  }
  return out;
}

}  // namespace ostrel
