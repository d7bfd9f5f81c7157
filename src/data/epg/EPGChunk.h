#pragma once
// One cell of the guide's loading grid: a slice of time over a group of channel positions, and
// when its last usable reply arrived.

#include <memory>
#include <optional>

namespace ostrel {

struct EPGChunk {
  double timeStart = 0;  // epoch seconds
  double timeEnd = 0;
  int channelStart = 1;  // position from 1
  int channelCount = 0;
  std::optional<double> lastDownloaded;  // epoch seconds; none: not loaded
};
using EPGChunkPtr = std::shared_ptr<EPGChunk>;

}  // namespace ostrel
