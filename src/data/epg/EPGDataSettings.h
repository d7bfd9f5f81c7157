#pragma once
// The fixed dimensions of the programme guide: the size of a chunk, how far the guide reaches back
// and ahead, how long a loaded chunk stays fresh, and the memory sweep.

#include <chrono>
#include <cstddef>

namespace ostrel::EPGDataSettings {

using namespace std::chrono_literals;

// A chunk: 8 hours of 8 channels.
constexpr auto kChunkDuration = 8h;
constexpr int kChunkChannels = 8;

// The guide starts at yesterday's midnight and ends this far after today's.
constexpr auto kLimitMax = 72h;
// A loaded chunk is asked for again once it is older than this.
constexpr auto kRefreshAfter = 600s;
// The memory sweep: its period, and the memory in use above which it evicts.
constexpr auto kClearCacheInterval = 120s;
constexpr std::size_t kMemoryLimitKb = 15000;
// The first data window reaches this far beyond what shows, on either side.
constexpr auto kFirstWindowMargin = 1h;

}  // namespace ostrel::EPGDataSettings
