#pragma once
// Keeps the whole channel list of the TV service, downloaded in one request at most every five
// minutes, and hands it to one active listener at a time as the differences from the listener's own
// list. Channel records are shared with the listeners, not copied.

#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/SharedRecord.h"
#include "data/providers/ChannelListListenerInterface.h"
#include "data/providers/DataProviderBase.h"
#include "data/providers/ListDownload.h"
#include "helpers/Id.h"
#include "helpers/Url.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"

namespace ostrel {

class ChannelListProvider : public DataProviderBase {
public:
  static constexpr const char* kConsumerType = "channel";
  static constexpr double kCacheSeconds = 5 * 60;
  static constexpr int kChannelsPerRequest = 500;

  explicit ChannelListProvider(const Clock& clock) : download_(clock, kCacheSeconds) {}

  // Takes the first service of the services reply whose `service_type` is "TV" as the list's source;
  // without one, keeps the source it had.
  void setService(const nlohmann::json& services);
  // Downloads the list when nothing was downloaded in this session yet or the last download is over
  // five minutes old; otherwise hands the held list to the active listener at once. With no TV
  // service known, the held (empty) list is handed over, so that the listener's screen still finishes.
  void refresh();

  // Registers the listener, once, and makes it the active one.
  void addListener(const std::shared_ptr<ChannelListListenerInterface>& listener);
  // Makes a registered listener the active one; for any other, every listener goes inactive and the
  // active one stays.
  void setActiveListener(const ChannelListListenerInterface* listener);
  // The active listener stays active.
  void removeListener(const ChannelListListenerInterface* listener);

  // Sets the record's `type` from its `_type` and returns it.
  static const SharedRecord& extractChannelData(const SharedRecord& channel);

  [[nodiscard]] const std::vector<SharedRecord>& channels() const { return channels_; }
  [[nodiscard]] const std::optional<Id>& serviceId() const { return serviceId_; }
  [[nodiscard]] bool hasListener(const ChannelListListenerInterface* listener) const;

  void clear() override;

private:
  void receiveData(const HttpResponse& reply, std::uint64_t request);
  void dispatchData();
  [[nodiscard]] std::shared_ptr<ChannelListListenerInterface> active() const { return active_.lock(); }

  std::vector<std::weak_ptr<ChannelListListenerInterface>> listeners_;
  std::weak_ptr<ChannelListListenerInterface> active_;
  std::vector<SharedRecord> channels_;
  std::optional<Id> serviceId_;
  std::optional<Url> url_;
  ListDownload download_;
};

}  // namespace ostrel
