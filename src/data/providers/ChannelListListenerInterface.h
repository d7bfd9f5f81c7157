#pragma once
// What hears the channel list: which channels were added, changed or lost since the listener's own
// list, and when one comparison is over. The provider compares against the listener's `channels`
// and tells it whether it is the active listener.

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

namespace ostrel {

// One channel of the middleware's list, kept whole and shared by the provider and its listeners.
using ChannelPtr = std::shared_ptr<nlohmann::json>;

class ChannelListListenerInterface {
public:
  virtual ~ChannelListListenerInterface() = default;

  virtual void channelAdded(const ChannelPtr& channel) = 0;
  virtual void channelLost(const ChannelPtr& channel) = 0;
  virtual void channelModified(const ChannelPtr& channel) = 0;
  virtual void channelStopped() = 0;

  // The listener's own list, which the provider compares with its fresh one.
  [[nodiscard]] virtual const std::vector<ChannelPtr>& channels() const = 0;
  virtual void setActive(bool active) = 0;
};

}  // namespace ostrel
