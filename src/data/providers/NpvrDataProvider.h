#pragma once
// The subscriber's network recordings: the quota, the folders and the recordings of the recording
// service, loaded together every 30 s and built into the recordings column (the quota, four state
// entries and one entry per folder). It also hands out the recordings grouped by folder, state or
// channel, and tells its listeners each time the column was rebuilt.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataConsumer.h"
#include "data/providers/DataProviderBase.h"
#include "data/providers/NpvrDataListenerInterface.h"
#include "data/providers/NpvrEntry.h"
#include "data/providers/NpvrRecording.h"
#include "engine/Timer.h"
#include "helpers/Id.h"
#include "helpers/Lifetime.h"
#include "helpers/ListenerNotifier.h"

namespace ostrel {

class NpvrDataProvider : public DataProviderBase {
public:
  // The three replies one reload waits for.
  enum class Kind { QUOTA = 1, FOLDERS = 2, NPVR = 3 };

  // The kind it declares; the registry routes the recording service's node here under "NPVR".
  static constexpr const char* kDefaultConsumerType = "npvr";
  static constexpr const char* kRegistryKey = "NPVR";
  static constexpr int kPerPage = 1000;

  NpvrDataProvider() = default;

  // A consumer that is none changes nothing.
  void setDataConsumer(const std::shared_ptr<DataConsumer>& consumer);
  // Starts a reload (of the given consumer, or the one set before) and restarts the 30 s timer.
  void getData(const std::shared_ptr<DataConsumer>& consumer = nullptr);
  // The registry's way in: the range is of no interest, the recordings come whole.
  void getData(const std::shared_ptr<DataConsumer>& consumer, Range /*range*/) override { getData(consumer); }
  // Files one reply of the current reload (none: it failed); the last of the three builds the column.
  void onData(const std::optional<nlohmann::json>& data, Kind kind);

  [[nodiscard]] std::map<Id, std::vector<NpvrRecordingPtr>> aggregateByFolder() const;
  // Also rewrites "to_record" to "scheduled" on the records themselves.
  [[nodiscard]] std::map<std::string, std::vector<NpvrRecordingPtr>> aggregateByState() const;
  [[nodiscard]] std::map<Id, std::vector<NpvrRecordingPtr>> aggregateByChannel() const;

  void setupPeriodicUpdate();
  void clearPeriodicUpdate();

  void addListener(const std::shared_ptr<NpvrDataListenerInterface>& listener) { notifier_.addListener(listener); }
  void removeListener(const NpvrDataListenerInterface* listener) { notifier_.removeListener(listener); }

  // Forgets everything: the consumer, the recordings, the entries, the listeners, the timer and any
  // reply still on its way, so that the next user starts from nothing.
  void clear() override;

  [[nodiscard]] const std::vector<NpvrEntry>& items() const { return items_; }
  [[nodiscard]] const std::optional<std::vector<NpvrRecordingPtr>>& npvrData() const { return npvrData_; }
  [[nodiscard]] std::shared_ptr<DataConsumer> dataConsumer() const { return dataConsumer_; }

private:
  void send(Kind kind, std::uint64_t reload);
  void fileQuota(const nlohmann::json& data);
  void fileFolders(const nlohmann::json& data);
  void fileRecordings(const nlohmann::json& data);
  void prepareMainTreeNode();
  void handOver();

  std::shared_ptr<DataConsumer> dataConsumer_;
  bool quota_ = false;
  bool folders_ = false;
  bool npvrs_ = false;
  std::vector<NpvrEntry> items_;
  std::optional<std::vector<NpvrRecordingPtr>> npvrData_;
  ListenerNotifier<NpvrDataListenerInterface> notifier_;
  TimerPtr timer_;
  // Each reload has its own number; a reply of an earlier one is dropped.
  std::uint64_t reload_ = 0;
};

}  // namespace ostrel
