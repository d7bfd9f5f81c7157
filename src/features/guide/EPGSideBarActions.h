#pragma once
// Which actions the side bar of one programme offers, in their order, from the programme's record
// and the time now: watch the channel; record or record the series, or play and delete the
// recording; play it again while catch-up allows.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ostrel {

struct EPGSideBarAction {
  std::string label;  // catalogue key
  std::string type;   // the factory's builder type; empty for catch-up, which the controller builds
  friend bool operator==(const EPGSideBarAction&, const EPGSideBarAction&) = default;
};

// A recording may still be scheduled while the programme ends this many seconds or more from now.
inline constexpr double kRecordLeadSeconds = 300;

[[nodiscard]] std::vector<EPGSideBarAction> epgSideBarActions(const nlohmann::json& epgData, double now);

}  // namespace ostrel
