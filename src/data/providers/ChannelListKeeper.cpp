/*
 * Holds the pinned entries in the first pinnedCount_ places of one vector and the provider's
 * channels behind them; changes and removals search only past that boundary.
 */
#include "data/providers/ChannelListKeeper.h"

#include <algorithm>
#include <utility>

#include "helpers/Record.h"

namespace ostrel {

ChannelListKeeper::ChannelListKeeper(OnLost onLost, std::vector<SharedRecord> pinned)
    : onLost_(onLost), pinnedCount_(pinned.size()), channels_(std::move(pinned)) {}

void ChannelListKeeper::channelAdded(const SharedRecord& channel) {
  if (channel) channels_.push_back(channel);
}

void ChannelListKeeper::channelModified(const SharedRecord& channel) {
  if (!channel) return;
  const auto id = Record(*channel).id("id");
  if (!id) return;
  for (auto i = pinnedCount_; i < channels_.size(); ++i) {
    if (Record(*channels_[i]).id("id") == id) channels_[i] = channel;
  }
}

void ChannelListKeeper::channelLost(const SharedRecord& channel) {
  if (onLost_ == OnLost::Keep || !channel) return;
  const auto first = channels_.begin() + static_cast<std::ptrdiff_t>(pinnedCount_);
  const auto it = std::find(first, channels_.end(), channel);
  if (it != channels_.end()) channels_.erase(it);
}

void ChannelListKeeper::resetChannels() { channels_.resize(pinnedCount_); }

}  // namespace ostrel
