#pragma once
// The channel list as the guide sees it: one provider with listeners, one of them active, which
// `refresh` brings up to date with the middleware's list.

#include <memory>
#include <optional>
#include <vector>

#include "data/providers/ChannelListListenerInterface.h"
#include "helpers/Id.h"

namespace ostrel {

class ChannelSource {
public:
  virtual ~ChannelSource() = default;

  // Registers the listener once and makes it the active one.
  virtual void addListener(const std::shared_ptr<ChannelListListenerInterface>& listener) = 0;
  virtual void removeListener(const ChannelListListenerInterface* listener) = 0;
  virtual void setActiveListener(const std::shared_ptr<ChannelListListenerInterface>& listener) = 0;
  // Compares the active listener's channels with the list, downloading it when it is stale.
  virtual void refresh() = 0;

  [[nodiscard]] virtual const std::vector<ChannelPtr>& channels() const = 0;
  [[nodiscard]] virtual std::optional<Id> serviceId() const = 0;
};

}  // namespace ostrel
