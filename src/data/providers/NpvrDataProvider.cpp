#include "data/providers/NpvrDataProvider.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <utility>

#include "data/TreeNode.h"
#include "data/http/MWHelper.h"
#include "helpers/Gettext.h"
#include "helpers/Record.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;

constexpr auto kRefreshEvery = 30s;
constexpr double kSecondsPerHour = 3600;
// Above this many hours the quota texts drop their decimals.
constexpr double kWholeHoursAbove = 10;
constexpr int kQuotaId = -1;

struct StateItem {
  const char* state;
  const char* name;
};
constexpr std::array<StateItem, 4> kStateItems{{
    {"scheduled", "Scheduled"},
    {"ongoing", "Ongoing"},
    {"completed", "Completed"},
    {"failed", "Failed"},
}};

std::string format(const char* pattern, double value) {
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), pattern, value);
  return buffer.data();
}

std::string quotaText(const Record& info) {
  const double used = info.number("npvr_quota_used").value_or(0) / kSecondsPerHour;
  const double quota = info.number("npvr_quota").value_or(0) / kSecondsPerHour;
  const auto usedText = format(used > kWholeHoursAbove ? "%.0f" : "%.1f", used);
  // Whole quota hours are cut, not rounded.
  const auto quotaText =
      quota > kWholeHoursAbove ? std::to_string(static_cast<long long>(quota)) : format("%.2f", quota);
  return usedText + " hours used of " + quotaText + " hours available";
}

// The catalogue's text holds the count itself.
std::string countText(std::size_t count) { return gettext("recording", count); }

nlohmann::json folderEntry() {
  return nlohmann::json{{"type", "npvr::folder"}, {"service_type", "npvr"}, {"subText", ""}, {"totalResults", 0}};
}

std::optional<Id> serviceIdOf(const DataConsumer& consumer) { return Record(*consumer.metadata).id("id"); }

}  // namespace

void NpvrDataProvider::setDataConsumer(const std::shared_ptr<DataConsumer>& consumer) {
  if (consumer) dataConsumer_ = consumer;
}

void NpvrDataProvider::getData(const std::shared_ptr<DataConsumer>& consumer) {
  quota_ = folders_ = npvrs_ = false;
  items_.clear();
  ++reload_;
  setDataConsumer(consumer);
  if (dataConsumer_ && serviceIdOf(*dataConsumer_)) {
    for (const auto kind : {Kind::QUOTA, Kind::FOLDERS, Kind::NPVR}) send(kind, reload_);
  }
  setupPeriodicUpdate();
}

void NpvrDataProvider::send(Kind kind, std::uint64_t reload) {
  // A completion hands the body of a successful reply, or none, to the reload it belongs to.
  const auto done = [this, kind, reload](const HttpResponse& reply) {
    if (reload != reload_) return;  // a later reload has begun: this reply belongs to no entry list
    onData(MWHelper::success(reply), kind);
  };
  switch (kind) {
    case Kind::QUOTA:
      MWHelper::send("quota", Url::api("/get_customer_info"), lifetime_, done);
      break;
    case Kind::FOLDERS:
      MWHelper::send("folders", Url::api("/npvr_recordings/get_folders"), lifetime_, done);
      break;
    case Kind::NPVR: {
      auto url = Url::api("/services");
      url.path(*serviceIdOf(*dataConsumer_)).path("items").query("per_page", kPerPage);
      MWHelper::send("npvr_recordings", url, lifetime_, done);
      break;
    }
  }
}

void NpvrDataProvider::onData(const std::optional<nlohmann::json>& data, Kind kind) {
  if (!data) return;
  switch (kind) {
    case Kind::QUOTA:
      fileQuota(*data);
      break;
    case Kind::FOLDERS:
      fileFolders(*data);
      break;
    case Kind::NPVR:
      fileRecordings(*data);
      break;
  }
  if (!quota_ || !folders_ || !npvrs_) return;
  prepareMainTreeNode();
  handOver();
  const int length = static_cast<int>(items_.size());
  notifier_.notify(&NpvrDataListenerInterface::npvrDataChanged, NpvrDataChange{1, length});
}

void NpvrDataProvider::handOver() {
  const auto consumer = dataConsumer_;
  if (!consumer) return;
  auto* node = dynamic_cast<TreeNode*>(consumer.get());
  if (node) {
    for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) {
      if (*it) (*it)->destroyChildren();
    }
    node->destroyChildren();
  }
  ProviderReply reply;
  reply.totalResults = static_cast<int>(items_.size());
  for (const auto& entry : items_) reply.children.push_back(makeRecord(entry.metadata));
  consumer->onData(reply, 0, reply.totalResults);
  if (!node) return;
  // The entries list the very recording records that the guide and the groupings hold, so that a
  // change to one is seen by all.
  for (std::size_t i = 0; i < items_.size() && i < node->children.size(); ++i) {
    const auto& entryNode = node->children[i];
    if (!entryNode || !items_[i].listsRecordings) continue;
    for (const auto& recording : items_[i].children)
      entryNode->children.push_back(TreeNode::create(entryNode, recording));
    entryNode->totalResults = static_cast<int>(entryNode->children.size());
  }
}

void NpvrDataProvider::fileQuota(const nlohmann::json& data) {
  NpvrEntry entry;
  entry.metadata = {{"id", kQuotaId},
                    {"type", "npvr::folder"},
                    {"name", gettext("npvrQuota")},
                    {"subText", quotaText(Record(data))},
                    {"service_type", "npvr"},
                    {"priority", 0},
                    {"state", "quota"},
                    {"totalResults", 0}};
  items_.push_back(std::move(entry));
  quota_ = true;
}

void NpvrDataProvider::fileFolders(const nlohmann::json& data) {
  int position = 0;
  for (const auto& folder : Record(data).list("npvr_folders")) {
    if (!folder.isObject()) continue;
    ++position;
    NpvrEntry entry;
    auto& meta = entry.metadata;
    meta = folderEntry();
    if (const auto id = folder.id("id")) meta["id"] = id->toJson();
    meta["name"] = folder.text("name").value_or("");
    meta["priority"] = static_cast<int>(kStateItems.size()) + position;
    if (const auto type = folder.text("npvr_folder_type")) {
      meta["state"] = *type;
      meta["npvr_folder_type"] = *type;
    }
    if (const auto embedded = folder.record("_embedded")) meta["embedded"] = *embedded.json();
    items_.push_back(std::move(entry));
  }
  folders_ = true;
}

void NpvrDataProvider::fileRecordings(const nlohmann::json& data) {
  const Record reply(data);
  std::vector<NpvrRecordingPtr> recordings;
  if (reply.has("_total_entries")) {
    for (const auto& item : reply.record("_embedded").list("items")) {
      if (!item.isObject()) continue;
      auto record = std::make_shared<nlohmann::json>(*item.json());
      if (const auto type = item.member("_type")) (*record)["type"] = *type.json();
      recordings.push_back(std::move(record));
    }
  }
  npvrData_ = std::move(recordings);
  npvrs_ = true;
}

void NpvrDataProvider::prepareMainTreeNode() {
  const auto byFolder = aggregateByFolder();
  for (auto& entry : items_) {
    auto& meta = entry.metadata;
    const auto id = Record(meta).id("id");
    const auto group = id ? byFolder.find(*id) : byFolder.end();
    if (group != byFolder.end() && Record(meta).text("state") != "quota") {
      entry.children = group->second;
      entry.listsRecordings = true;
      const auto folderType = Record(meta).text("npvr_folder_type");
      const auto schedule = Record(meta).record("embedded").member("npvr_schedule");
      for (const auto& recording : entry.children) {
        (*recording)["parent_folder_type"] = folderType ? nlohmann::json(*folderType) : nlohmann::json();
        if ((folderType == "series" || folderType == "keyword") && schedule) {
          (*recording)["npvr_schedule"] = *schedule.json();
        }
      }
      meta["totalResults"] = entry.children.size();
      meta["subText"] = countText(entry.children.size());
    } else if (Record(meta).text("subText").value_or("").empty()) {
      meta["totalResults"] = 0;
      meta["subText"] = countText(0);
    }
  }
  const auto byState = aggregateByState();
  for (std::size_t i = 0; i < kStateItems.size(); ++i) {
    NpvrEntry entry;
    entry.listsRecordings = true;
    const auto group = byState.find(kStateItems[i].state);
    if (group != byState.end()) entry.children = group->second;
    entry.metadata = {{"type", "npvr::folder"},
                      {"service_type", "npvr"},
                      {"priority", static_cast<int>(i) + 1},
                      {"state", kStateItems[i].state},
                      {"name", kStateItems[i].name},
                      {"totalResults", entry.children.size()},
                      {"subText", countText(entry.children.size())}};
    items_.push_back(std::move(entry));
  }
  std::stable_sort(items_.begin(), items_.end(), [](const NpvrEntry& a, const NpvrEntry& b) {
    return Record(a.metadata).number("priority").value_or(0) < Record(b.metadata).number("priority").value_or(0);
  });
}

std::map<Id, std::vector<NpvrRecordingPtr>> NpvrDataProvider::aggregateByFolder() const {
  std::map<Id, std::vector<NpvrRecordingPtr>> out;
  for (const auto& recording : npvrData_.value_or(std::vector<NpvrRecordingPtr>{})) {
    const auto folder = Record(*recording).id("npvr_folder_id");
    if (folder && *folder != Id(0)) out[*folder].push_back(recording);
  }
  return out;
}

std::map<std::string, std::vector<NpvrRecordingPtr>> NpvrDataProvider::aggregateByState() const {
  std::map<std::string, std::vector<NpvrRecordingPtr>> out;
  for (const auto& recording : npvrData_.value_or(std::vector<NpvrRecordingPtr>{})) {
    auto state = Record(*recording).text("npvr_state");
    if (!state) continue;
    if (*state == "to_record") {
      state = "scheduled";
      (*recording)["npvr_state"] = *state;
    }
    const auto folder = Record(*recording).id("npvr_folder_id");
    if ((folder && *folder == Id(0)) || *state == "ongoing") out[*state].push_back(recording);
  }
  return out;
}

std::map<Id, std::vector<NpvrRecordingPtr>> NpvrDataProvider::aggregateByChannel() const {
  std::map<Id, std::vector<NpvrRecordingPtr>> out;
  for (const auto& recording : npvrData_.value_or(std::vector<NpvrRecordingPtr>{})) {
    if (const auto channel = Record(*recording).id("channel_id")) out[*channel].push_back(recording);
  }
  return out;
}

void NpvrDataProvider::setupPeriodicUpdate() {
  clearPeriodicUpdate();
  timer_ = Timer::every(kRefreshEvery, lifetime_, [this] { getData(); });
}

void NpvrDataProvider::clearPeriodicUpdate() {
  if (timer_) timer_->stop();
  timer_.reset();
}

void NpvrDataProvider::clear() {
  clearPeriodicUpdate();
  lifetime_.renew();  // replies still on their way reach no one
  ++reload_;
  for (const auto& listener : notifier_.listeners()) notifier_.removeListener(listener);
  dataConsumer_.reset();
  npvrData_.reset();
  items_.clear();
  quota_ = folders_ = npvrs_ = false;
}

}  // namespace ostrel
