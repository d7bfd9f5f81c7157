#pragma once
// The bookkeeping that every listener of the channel list does alike: its own list of channel
// records, kept in step with the provider's. A channel added is appended, a modified one replaces
// the records of its id, and a lost one goes (or, for a listener that keeps what it once saw,
// stays). Entries pinned at the front, such as an "(all)" entry that no reply holds, always stay.
// Listeners derive from it and add what they do at the end of a comparison.

#include <cstddef>
#include <vector>

#include "data/SharedRecord.h"
#include "data/providers/ChannelListListenerInterface.h"

namespace ostrel {

class ChannelListKeeper : public ChannelListListenerInterface {
public:
  enum class OnLost { Remove, Keep };

  explicit ChannelListKeeper(OnLost onLost, std::vector<SharedRecord> pinned = {});

  void channelAdded(const SharedRecord& channel) override;
  void channelModified(const SharedRecord& channel) override;
  void channelLost(const SharedRecord& channel) override;
  [[nodiscard]] const std::vector<SharedRecord>& channels() const override { return channels_; }

  // Back to the pinned entries alone.
  void resetChannels();

private:
  OnLost onLost_;
  std::size_t pinnedCount_;
  std::vector<SharedRecord> channels_;
};

}  // namespace ostrel
