#pragma once
// One cell of the guide's loading grid: a slice of time over a group of channel positions, and
// when its last usable reply arrived for which channels.

#include <memory>
#include <optional>
#include <vector>

#include "helpers/Id.h"

namespace ostrel {

struct EPGChunk {
  double timeStart = 0;  // epoch seconds
  double timeEnd = 0;
  int channelStart = 1;  // position from 1
  int channelCount = 0;
  std::optional<double> lastDownloaded;  // epoch seconds; none: not loaded
  // The channels that reply was asked for, in position order. Once the list moves others onto the
  // positions, the chunk holds nothing of theirs.
  std::vector<Id> channels;
};
using EPGChunkPtr = std::shared_ptr<EPGChunk>;

}  // namespace ostrel
