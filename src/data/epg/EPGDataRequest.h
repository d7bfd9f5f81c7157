#pragma once
// The middleware request for the programmes of some channels over a span of time, and the mapping
// of its reply into programme lists per channel.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/epg/EPGChunk.h"
#include "data/epg/EPGEvent.h"
#include "data/providers/ChannelListListenerInterface.h"
#include "helpers/Id.h"
#include "helpers/Lifetime.h"
#include "helpers/Record.h"
#include "helpers/Time.h"
#include "helpers/Url.h"
#include "platform/HttpClient.h"

namespace ostrel {

// Channel id to that channel's programmes, in reply order.
using EPGEventMap = std::map<Id, std::vector<EPGEventPtr>>;

class EPGDataRequest {
public:
  // Hears how the request ended.
  class Listener {
  public:
    virtual ~Listener() = default;
    virtual void gotDataChunk(const EPGEventMap& epgEvents) = 0;
    // Any status but 200 (0 when no reply came), with the body that came with it.
    virtual void requestFailed(int statusCode, const std::string& body) = 0;
    // Decides when a reply that has come is read and handled; by default at once.
    virtual void handleReply(std::function<void()> handle) { handle(); }
  };

  // The guide's programmes live under this service, whatever the channel list's service is.
  static constexpr int kServiceId = 1;

  EPGDataRequest(std::vector<SharedRecord> channels, double startTime, double endTime, Time::Now now);

  void setListener(const std::shared_ptr<Listener>& listener) { listener_ = listener; }
  // The chunk whose `lastDownloaded` a usable reply sets.
  void setEpgChunk(const EPGChunkPtr& chunk) { chunk_ = chunk; }

  // Sends the request; its reply is handled unless `owner` has ended by then.
  void start(const Lifetime& owner);
  void receiveData(const HttpResponse& reply);

  [[nodiscard]] const Url& url() const { return url_; }

  // The ids of the channels, in their order; a channel without one is left out.
  [[nodiscard]] static std::vector<Id> idsOf(const std::vector<SharedRecord>& channels);
  // The programme object as a guide event; none without readable start and end times.
  [[nodiscard]] static std::optional<EPGEvent> filterEpgEventData(nlohmann::json programme);

private:
  std::vector<Id> channels_;
  Url url_;
  Time::Now now_;
  std::weak_ptr<Listener> listener_;
  EPGChunkPtr chunk_;
};
using EPGDataRequestPtr = std::shared_ptr<EPGDataRequest>;

}  // namespace ostrel
