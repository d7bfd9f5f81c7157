#pragma once
// One programme of the guide: its times in epoch seconds, its id, the middleware's programme
// object as it came, and the network recording of it, if the subscriber has one.

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/providers/NpvrRecording.h"
#include "helpers/Id.h"
#include "helpers/Record.h"

namespace ostrel {

struct EPGEvent {
  // What the programme's cell shows of `fields`.
  struct Look {
    std::string title;
    bool recordable = false;
    bool catchup = false;  // it has a catch-up object
    // The catch-up window's ends; none where a time is missing or unreadable.
    std::optional<double> catchupFrom;
    std::optional<double> catchupTill;
  };

  double startAt = 0;
  double endAt = 0;
  std::optional<Id> id;
  // Every member of the programme object but its two times (title, description, catchup_event...).
  nlohmann::json fields = nlohmann::json::object();
  NpvrRecordingPtr npvrData;

  [[nodiscard]] Record record() const { return Record(fields); }
  // Read from `fields` at the first call: a cell is made for the programme each time its row scrolls
  // into view, and the programme object is scattered over the heap, so walking it again each time
  // costs more than the rest of the cell.
  [[nodiscard]] const Look& look() const;
  // Each begins strictly before the other ends: spans that only touch do not overlap.
  [[nodiscard]] bool overlaps(const EPGEvent& other) const { return startAt < other.endAt && other.startAt < endAt; }

private:
  mutable std::optional<Look> look_;
};
using EPGEventPtr = std::shared_ptr<EPGEvent>;

}  // namespace ostrel
