#pragma once
// Maps the middleware's entries into node metadata: `_type` becomes `type`, `_total_entries`
// becomes `totalResults`, `_embedded` becomes `embedded`, an entry's own `type` is dropped, and
// nested objects and lists are mapped the same way at every depth.

#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ostrel {

class ItemMapper {
public:
  // Called with every source object met, at any depth, before it is mapped.
  using Visitor = std::function<void(const nlohmann::json& object)>;

  [[nodiscard]] static nlohmann::json map(const nlohmann::json& value, const Visitor& visit = {});

  // The kinds of category that remember the service they came from.
  [[nodiscard]] static bool isCategory(std::string_view type);
};

}  // namespace ostrel
