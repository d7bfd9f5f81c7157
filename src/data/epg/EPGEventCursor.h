#pragma once
// Walks one channel's programmes from a starting position. It keeps its own copy of the list, so
// the cache may change while a screen still holds the cursor.

#include <cstddef>
#include <utility>
#include <vector>

#include "data/epg/EPGEvent.h"

namespace ostrel {

class EPGEventCursor {
public:
  EPGEventCursor(std::vector<EPGEventPtr> events, std::size_t offset) : events_(std::move(events)), next_(offset) {}

  // The next programme, or null past the end.
  [[nodiscard]] EPGEventPtr getNext() {
    if (next_ >= events_.size()) return nullptr;
    return events_[next_++];
  }

private:
  std::vector<EPGEventPtr> events_;
  std::size_t next_;
};

}  // namespace ostrel
