#include "data/providers/ItemMapper.h"

#include <array>
#include <string>

namespace ostrel {
namespace {

constexpr std::array<std::string_view, 4> kCategoryTypes{
    "services::vod::category",
    "services::tv::category",
    "services::catchup_event::category",
    "services::internet_radio::category",
};

std::string_view renamed(std::string_view key) {
  if (key == "_type") return "type";
  if (key == "_total_entries") return "totalResults";
  if (key == "_embedded") return "embedded";
  return key;
}

}  // namespace

nlohmann::json ItemMapper::map(const nlohmann::json& value, const Visitor& visit) {
  if (value.is_array()) {
    auto out = nlohmann::json::array();
    for (const auto& element : value) out.push_back(map(element, visit));
    return out;
  }
  if (!value.is_object()) return value;
  if (visit) visit(value);
  auto out = nlohmann::json::object();
  for (const auto& [key, member] : value.items()) {
    // The entry's own `type` gives way to the renamed `_type`, whichever comes first.
    if (key == "type") continue;
    out[std::string(renamed(key))] = map(member, visit);
  }
  return out;
}

bool ItemMapper::isCategory(std::string_view type) {
  for (const auto category : kCategoryTypes) {
    if (category == type) return true;
  }
  return false;
}

}  // namespace ostrel
