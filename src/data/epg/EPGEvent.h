#pragma once
// One programme of the guide: its times in epoch seconds, its id, the middleware's programme
// object as it came, and the network recording of it, if the subscriber has one.

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "data/providers/NpvrRecording.h"
#include "helpers/Id.h"
#include "helpers/Record.h"

namespace ostrel {

struct EPGEvent {
  double startAt = 0;
  double endAt = 0;
  std::optional<Id> id;
  // Every member of the programme object but its two times (title, description, catchup_event...).
  nlohmann::json fields = nlohmann::json::object();
  NpvrRecordingPtr npvrData;

  [[nodiscard]] Record record() const { return Record(fields); }
  // Each begins strictly before the other ends: spans that only touch do not overlap.
  [[nodiscard]] bool overlaps(const EPGEvent& other) const { return startAt < other.endAt && other.startAt < endAt; }
};
using EPGEventPtr = std::shared_ptr<EPGEvent>;

}  // namespace ostrel
