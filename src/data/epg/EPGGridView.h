#pragma once
// The guide's grid of programme rows as the data model sees it: rows by display position, and the
// recording badges of their cells.

#include <cstddef>
#include <vector>

#include "data/epg/EPGGridBarView.h"
#include "data/providers/NpvrRecording.h"
#include "helpers/Id.h"

namespace ostrel {

class EPGGridView {
public:
  virtual ~EPGGridView() = default;
  // The row at a display position (from 1), or null.
  [[nodiscard]] virtual EPGGridBarView* epgGridBar(int position) = 0;
  // The channel's cells take the recordings of their programmes and lose any other.
  virtual void updateNpvrData(const Id& channelId, const std::vector<NpvrRecordingPtr>& recordings) = 0;
  // Every cell loses its recording.
  virtual void clearNpvrData() = 0;
};

}  // namespace ostrel
