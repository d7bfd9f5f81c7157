/*
 * Keeps one subscriber's recordings, folders and schedules in three vectors and answers requests
 * to list, add, move and remove them. New recordings enter through add, unjudged; advance later
 * settles, once for each, whether it found space when it started. Listings derive the visible
 * state from that verdict and the time passed in, so advance has to run before a listing for
 * failures to show. Recordings, folders and schedules refer to each other by id rather than by
 * pointer, with 0 meaning none. The whole store, apart from its quota, goes to JSON and back.
 */
#include "demo/Recordings.h"

#include <algorithm>

namespace ostrel::demo {

using nlohmann::json;

namespace {

// Used to turn Catalogue::daysAhead into seconds for the look-ahead of the schedules, and to step
// back in time when seeding.
constexpr std::int64_t secondsPerDay = 86400;
constexpr int notFound = 2700;
constexpr int quotaExceeded = 2702;
constexpr int refused = 2701;
constexpr int quotaExceededReason = 0;  // the failure reason of a recording that found no space

Response ok() { return Response::json(json::object()); }
// Missing things and refusals both pass 200 and differ by their code; only a full recording space
// passes 409.
Response missing(const std::string& what) {
  return Response::error(200, notFound, "not_found", what + " was not found.");
}
Response refusal(const std::string& message) { return Response::error(200, refused, "npvr_refused", message); }

}  // namespace

void Recordings::advance(std::int64_t now) {
  // Judged in start order, so that the recording that starts first takes the space that is left.
  std::vector<Recording*> due;
  // The pointers gathered here point into recordings_, so nothing may be added to or erased from
  // that vector until the second loop is done.
  for (auto& recording : recordings_) {
    if (!recording.started && recording.start <= now) due.push_back(&recording);
  }
  std::sort(due.begin(), due.end(), [](const Recording* a, const Recording* b) { return a->start < b->start; });
  for (auto* recording : due) {
    // Judged as of the recording's own start, not of the current time, so a late call that covers
    // several starts gives each its verdict in turn. With 72000 seconds of quota and 68400 taken,
    // a first one-hour recording reaches exactly 72000 and fits; a second one starting an hour
    // later would reach 75600 and fails.
    recording->failed = overQuota(recording->end - recording->start, recording->start);
    // Set only after the verdict: from here on the recording counts against the later ones in this
    // loop, and no later call judges it again.
    recording->started = true;
  }
}

// The failed flag is tested first because a failed recording would otherwise pass through ongoing
// and completed by the clock. The end is exclusive: at the very second of end the state is
// completed. Before the start, a recording made by a schedule reads to_record and one made on its
// own reads scheduled.
std::string Recordings::state(const Recording& recording, std::int64_t now) const {
  if (recording.failed) return "failed";
  if (now < recording.start) return recording.scheduleId != 0 ? "to_record" : "scheduled";
  if (now < recording.end) return "ongoing";
  return "completed";
}

// Counts what has been recorded so far, so a running recording grows with the clock. One from 1000
// to 4600 counts 1800 at 2800, and stays at 3600 from 4600 on. Failed and future ones count
// nothing.
std::int64_t Recordings::quotaUsed(std::int64_t now) const {
  std::int64_t used = 0;
  for (const auto& recording : recordings_) {
    if (recording.failed || now < recording.start) continue;
    used += std::min(now, recording.end) - recording.start;
  }
  return used;
}

// Unlike quotaUsed, this counts a started recording at its full length, since the space it will
// still need is already spoken for: a two-hour recording half an hour in counts 7200 here and 1800
// there. Recordings not yet judged are left out, and filling the quota exactly is allowed.
bool Recordings::overQuota(std::int64_t extraSeconds, std::int64_t now) const {
  std::int64_t used = 0;
  for (const auto& recording : recordings_) {
    if (recording.started && !recording.failed && recording.start < now) used += recording.end - recording.start;
  }
  return used + extraSeconds > quotaSeconds_;
}

json Recordings::folders() const {
  json list = json::array();
  for (const auto& folder : folders_) {
    json record = {{"id", folder.id}, {"name", folder.name}, {"npvr_folder_type", folder.type}};
    // Set for every folder, so a reader finds an object here even when no schedule belongs to the
    // folder.
    record["_embedded"] = json::object();
    // A folder without a schedule holds 0, which matches nothing because ids are handed out from
    // 1.
    const auto schedule = std::find_if(schedules_.begin(), schedules_.end(),
                                       [&](const Schedule& s) { return s.id == folder.scheduleId; });
    if (schedule != schedules_.end()) {
      json entry = {{"id", schedule->id}, {"type", schedule->type}, {"channel_id", schedule->channelId}};
      if (!schedule->seriesUuid.empty()) entry["series_uuid"] = schedule->seriesUuid;
      if (!schedule->keyword.empty()) entry["keyword"] = schedule->keyword;
      record["_embedded"]["npvr_schedule"] = entry;
    }
    list.push_back(std::move(record));
  }
  return {{"npvr_folders", list}};
}

// Gives one record per recording, in the order they were added, failed ones included. The failure
// reason, schedule id and cover appear only when there is one to give.
std::vector<json> Recordings::items(const Catalogue& catalogue, std::int64_t now) const {
  std::vector<json> out;
  for (const auto& recording : recordings_) {
    // The middleware's name: pieces of the programme, its title, its start and end; a recording
    // still going has no end in its name yet.
    const auto recordingState = state(recording, now);
    auto name = std::to_string(recording.epgId) + "::" + recording.name + "::" + Catalogue::iso(recording.start);
    if (recordingState != "ongoing") name += "::" + Catalogue::iso(recording.end);
    json record = {{"id", recording.id},
                   {"_type", "services::npvr::npvr_recording"},
                   {"name", name},
                   {"channel_id", recording.channelId},
                   {"epg_id", recording.epgId},
                   {"npvr_state", recordingState},
                   {"npvr_folder_id", recording.folderId},
                   {"start_at", Catalogue::iso(recording.start)},
                   {"end_at", Catalogue::iso(recording.end)},
                   {"duration", recording.end - recording.start},
                   {"content", {{"source", catalogue.clipFor(recording.id)}}}};
    if (recording.failed) record["failure_reason"] = quotaExceededReason;
    if (recording.scheduleId != 0) record["npvr_schedule_id"] = recording.scheduleId;
    if (const auto channel = catalogue.product(recording.channelId)) record["cover_url"] = (*channel)["cover_url"];
    out.push_back(std::move(record));
  }
  return out;
}

// Guards against recording a programme twice. Any entry counts, even a failed or completed one, so
// the programme can be taken again only after that entry is removed.
bool Recordings::recorded(std::int64_t epgId) const {
  return std::any_of(recordings_.begin(), recordings_.end(), [&](const Recording& r) { return r.epgId == epgId; });
}

Recordings::Recording& Recordings::add(const Programme& programme, int folderId, int scheduleId) {
  Recording recording;
  // Recordings, folders and schedules draw from the same counter, so an id is never shared between
  // them and 0 stays free to mean none.
  recording.id = nextId_++;
  recording.epgId = programme.id;
  recording.channelId = programme.channelId;
  recording.name = programme.title;
  recording.start = programme.start;
  recording.end = programme.end;
  recording.folderId = folderId;
  recording.scheduleId = scheduleId;
  recordings_.push_back(recording);
  // The reference points into the vector and holds only until the next recording is added or
  // erased.
  return recordings_.back();
}

// A programme already on air is accepted, with its full start and end, since only one that has
// ended is refused. The checks run from the most basic to the quota, and the first that fails
// gives the answer.
Response Recordings::schedule(const Catalogue& catalogue, std::int64_t epgId, std::int64_t now) {
  const auto programme = catalogue.programme(epgId);
  if (!programme) return missing("The programme");
  if (!programme->recordable) return refusal("This programme cannot be recorded.");
  if (programme->end <= now) return refusal("This programme has already ended.");
  if (recorded(epgId)) return refusal("This programme is already being recorded.");
  // Only recordings that have started take space here, so several future ones may be accepted
  // although they do not all fit; advance then fails those that find no room.
  if (overQuota(programme->end - programme->start, now)) {
    return Response::error(409, quotaExceeded, "npvr_quota_exceeded", "Your recording space is full.");
  }
  const auto& recording = add(*programme, 0, 0);
  return Response::json({{"id", recording.id}, {"npvr_state", state(recording, now)}});
}

Response Recordings::remove(int recordingId) {
  // The size before and after tells whether the id existed.
  const auto before = recordings_.size();
  std::erase_if(recordings_, [&](const Recording& r) { return r.id == recordingId; });
  if (recordings_.size() == before) return missing("The recording");
  return {200, "application/json", "true"};
}

// Every folder starts without a schedule; the caller that makes one writes its id in afterwards.
Recordings::Folder& Recordings::newFolder(const std::string& name, const std::string& type) {
  folders_.push_back({nextId_++, name, type, 0});
  return folders_.back();
}

Recordings::Folder* Recordings::folder(int id) {
  const auto found = std::find_if(folders_.begin(), folders_.end(), [&](const Folder& f) { return f.id == id; });
  return found == folders_.end() ? nullptr : &*found;
}

// Makes a folder, then a schedule, then the recordings, because each needs the id of the one
// before. With the counter at 5, the folder gets 5, the schedule 6 and the first episode 7.
// Episodes are looked up once, on this programme's channel and up to daysAhead days on; the quota
// is not asked here but by advance at each start.
Response Recordings::createSeries(const Catalogue& catalogue, std::int64_t epgId, const std::string& folderName,
                                  std::int64_t now) {
  const auto programme = catalogue.programme(epgId);
  if (!programme) return missing("The programme");
  if (programme->seriesUuid.empty()) return refusal("This programme is not part of a series.");
  Folder& target = newFolder(folderName.empty() ? programme->title : folderName, "series");
  const int folderId = target.id;
  Schedule schedule{nextId_++, "series", programme->seriesUuid, "", programme->channelId, folderId};
  // The reference is still valid because no other folder has been added since; the link is kept on
  // both sides, folder to schedule and schedule to folder.
  target.scheduleId = schedule.id;
  schedules_.push_back(schedule);
  for (const auto& episode :
       catalogue.programmes(programme->channelId, now, now + Catalogue::daysAhead * secondsPerDay, now)) {
    if (episode.seriesUuid == schedule.seriesUuid && !recorded(episode.id)) add(episode, folderId, schedule.id);
  }
  return Response::json({{"npvr_folder_id", folderId}, {"npvr_schedule_id", schedule.id}});
}

Response Recordings::createKeyword(const Catalogue& catalogue, const std::string& keyword,
                                   const std::string& folderName, std::optional<int> channelId, std::int64_t now) {
  if (keyword.size() < 3) return refusal("A keyword needs at least three letters.");
  if (channelId && !catalogue.hasChannel(*channelId)) return missing("The channel");
  const int folderId = newFolder(folderName.empty() ? keyword : folderName, "keyword").id;
  // A stored channel id of 0 stands for every channel.
  Schedule schedule{nextId_++, "keyword", "", keyword, channelId.value_or(0), folderId};
  folder(folderId)->scheduleId = schedule.id;
  schedules_.push_back(schedule);
  // Keyword and titles go through the same fold, so that they compare in one form; a match
  // anywhere in the title is enough.
  const std::string needle = Catalogue::fold(keyword);
  int made = 0;
  for (const auto& channel : catalogue.channels()) {
    const int id = channel["id"].get<int>();
    if (channelId && id != *channelId) continue;
    for (const auto& programme : catalogue.programmes(id, now, now + Catalogue::daysAhead * secondsPerDay, now)) {
      // This leaves only the current channel's loop, but made is not reset, so each later channel
      // stops at its first programme and the total stays within keywordLimit.
      if (made >= keywordLimit) break;
      if (!programme.recordable || recorded(programme.id)) continue;
      if (Catalogue::fold(programme.title).find(needle) == std::string::npos) continue;
      add(programme, folderId, schedule.id);
      ++made;
    }
  }
  return Response::json({{"npvr_folder_id", folderId}, {"npvr_schedule_id", schedule.id}, {"recordings", made}});
}

Response Recordings::removeSchedule(int scheduleId, std::int64_t now) {
  const auto found =
      std::find_if(schedules_.begin(), schedules_.end(), [&](const Schedule& s) { return s.id == scheduleId; });
  if (found == schedules_.end()) return missing("The schedule");
  // What is recorded or being recorded stays; only what has not started goes with the schedule.
  std::erase_if(recordings_, [&](const Recording& r) { return r.scheduleId == scheduleId && now < r.start; });
  // The recordings that stay are cut loose from the schedule, so that none refers to an id that is
  // about to go. They keep their folder.
  for (auto& recording : recordings_) {
    if (recording.scheduleId == scheduleId) recording.scheduleId = 0;
  }
  // The folder outlives its schedule as an ordinary one. This must come before the erase below,
  // which ends the use of found.
  if (Folder* owner = folder(found->folderId)) {
    owner->scheduleId = 0;
    owner->type = "normal";
  }
  schedules_.erase(found);
  return ok();
}

Response Recordings::createFolder(const std::string& name) {
  if (name.empty()) return refusal("A folder needs a name.");
  return Response::json({{"id", newFolder(name, "normal").id}});
}

Response Recordings::renameFolder(int folderId, const std::string& name) {
  Folder* target = folder(folderId);
  if (!target) return missing("The folder");
  if (name.empty()) return refusal("A folder needs a name.");
  target->name = name;
  return ok();
}

// Keeping the contents moves them out to no folder; otherwise they are erased whatever their
// state, running and completed ones too. The schedule that files into this folder goes in both
// cases, as it would have nowhere to file.
Response Recordings::removeFolder(int folderId, bool keepContents) {
  if (!folder(folderId)) return missing("The folder");
  if (keepContents) {
    for (auto& recording : recordings_) {
      if (recording.folderId == folderId) recording.folderId = 0;
    }
  } else {
    std::erase_if(recordings_, [&](const Recording& r) { return r.folderId == folderId; });
  }
  std::erase_if(schedules_, [&](const Schedule& s) { return s.folderId == folderId; });
  std::erase_if(folders_, [&](const Folder& f) { return f.id == folderId; });
  return ok();
}

Response Recordings::move(int recordingId, int folderId) {
  const auto found =
      std::find_if(recordings_.begin(), recordings_.end(), [&](const Recording& r) { return r.id == recordingId; });
  if (found == recordings_.end()) return missing("The recording");
  // Folder 0 is accepted without a lookup: it takes the recording out of its folder.
  if (folderId != 0 && !folder(folderId)) return missing("The folder");
  found->folderId = folderId;
  return ok();
}

// Needs a catalogue with at least one channel, as front is read unchecked. The second channel is
// the third in the list, or the last of a shorter one: with 40 channels index 2, with two index 1,
// with one index 0.
void Recordings::seed(const Catalogue& catalogue, std::int64_t now) {
  const auto& channels = catalogue.channels();
  const int first = channels.front()["id"].get<int>();
  const int second = channels[std::min<std::size_t>(2, channels.size() - 1)]["id"].get<int>();
  const int favourites = newFolder("Kept for later", "normal").id;
  // Takes the first recordable programme that begins within six hours from the given time; one
  // already running at that time is passed over. When there is none, that recording is simply left
  // out.
  const auto pick = [&](int channelId, std::int64_t at) -> std::optional<Programme> {
    for (const auto& programme : catalogue.programmes(channelId, at, at + 6 * 3600, now)) {
      if (programme.recordable && programme.start >= at && !recorded(programme.id)) return programme;
    }
    return std::nullopt;
  };
  if (auto programme = pick(first, now - secondsPerDay)) add(*programme, 0, 0);
  if (auto programme = pick(second, now - secondsPerDay / 2)) add(*programme, favourites, 0);
  if (auto programme = pick(first, now + 3600)) add(*programme, 0, 0);
  // Judges the past recordings at once, so that they count against the quota from the start.
  advance(now);
}

// The started and failed flags are saved because the verdict cannot be worked out again later:
// without them a reloaded recording would be judged anew, against whatever is left by then. The
// counter is saved so that new ids do not repeat old ones.
json Recordings::toJson() const {
  json out = {
      {"nextId", nextId_}, {"recordings", json::array()}, {"folders", json::array()}, {"schedules", json::array()}};
  for (const auto& r : recordings_) {
    out["recordings"].push_back({{"id", r.id},
                                 {"epgId", r.epgId},
                                 {"channelId", r.channelId},
                                 {"name", r.name},
                                 {"start", r.start},
                                 {"end", r.end},
                                 {"folderId", r.folderId},
                                 {"scheduleId", r.scheduleId},
                                 {"started", r.started},
                                 {"failed", r.failed}});
  }
  for (const auto& f : folders_) {
    out["folders"].push_back({{"id", f.id}, {"name", f.name}, {"type", f.type}, {"scheduleId", f.scheduleId}});
  }
  for (const auto& s : schedules_) {
    out["schedules"].push_back({{"id", s.id},
                                {"type", s.type},
                                {"seriesUuid", s.seriesUuid},
                                {"keyword", s.keyword},
                                {"channelId", s.channelId},
                                {"folderId", s.folderId}});
  }
  return out;
}

// A missing key falls back to its default, so older or partial data still loads. The quota is not
// in the data: the result has the default one until setQuota is called.
Recordings Recordings::fromJson(const json& data) {
  Recordings store;
  store.nextId_ = data.value("nextId", 1);
  for (const auto& r : data.value("recordings", json::array())) {
    // The values are matched to the fields of Recording by position, so they must follow the order
    // in which the struct declares them; the same holds for folders and schedules below.
    store.recordings_.push_back({r.value("id", 0), r.value("epgId", std::int64_t{0}), r.value("channelId", 0),
                                 r.value("name", ""), r.value("start", std::int64_t{0}),
                                 r.value("end", std::int64_t{0}), r.value("folderId", 0), r.value("scheduleId", 0),
                                 r.value("started", false), r.value("failed", false)});
  }
  for (const auto& f : data.value("folders", json::array())) {
    store.folders_.push_back(
        {f.value("id", 0), f.value("name", ""), f.value("type", "normal"), f.value("scheduleId", 0)});
  }
  for (const auto& s : data.value("schedules", json::array())) {
    store.schedules_.push_back({s.value("id", 0), s.value("type", ""), s.value("seriesUuid", ""),
                                s.value("keyword", ""), s.value("channelId", 0), s.value("folderId", 0)});
  }
  return store;
}

}  // namespace ostrel::demo
