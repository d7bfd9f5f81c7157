#pragma once
// What hears that the guide's programmes changed: per channel, the span that a reply brought.

#include "helpers/Id.h"

namespace ostrel {

// The change a reply made to one channel: from the start of the first to the end of the last
// programme it brought (epoch seconds).
struct EPGChange {
  Id channelId;
  double startTime = 0;
  double endTime = 0;
};

class EPGDataListenerInterface {
public:
  virtual ~EPGDataListenerInterface() = default;
  virtual void epgDataChanged(const EPGChange& change, double startTime, double endTime) = 0;
};

}  // namespace ostrel
