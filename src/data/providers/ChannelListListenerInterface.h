#pragma once
// What the channel list provider tells its active listener after comparing its list with the
// listener's own: which channels were added, modified and lost, then that the comparison is over.
// The listener keeps its own list up to date through these calls.

#include <vector>

#include "data/SharedRecord.h"

namespace ostrel {

class ChannelListListenerInterface {
public:
  virtual ~ChannelListListenerInterface() = default;

  // A channel whose id the listener's list lacks; the listener appends it.
  virtual void channelAdded(const SharedRecord& channel) = 0;
  // The provider's record of a channel that the listener holds in another form; the listener
  // replaces its record of that id.
  virtual void channelModified(const SharedRecord& channel) = 0;
  // The listener's own record of a channel the provider no longer has; the listener removes it.
  virtual void channelLost(const SharedRecord& channel) = 0;
  // The end of one comparison.
  virtual void channelStopped() = 0;

  // The listener's own list, compared with the provider's.
  [[nodiscard]] virtual const std::vector<SharedRecord>& channels() const = 0;

  // Set by the provider: whether this is the listener it notifies.
  bool isActive = false;
};

}  // namespace ostrel
