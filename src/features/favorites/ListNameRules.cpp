/*
 * Tests a proposed list name in a fixed order, lengths first, then uniqueness, then the default
 * pattern, and stops at the first failure.
 */
#include "features/favorites/ListNameRules.h"

#include <algorithm>

namespace ostrel {

std::optional<std::string> ListNameRules::check(std::string_view name, std::string_view currentName,
                                                const std::vector<std::string>& columnNames) const {
  if (name.size() < kMinBytes) return "listNameTooShort";
  if (name.size() > kMaxBytes) return "listNameTooLong";
  if (std::find(columnNames.begin(), columnNames.end(), name) != columnNames.end()) return "listNameNotUnique";
  if (name != currentName && matchesDefaultPattern(name)) return "listNameMatchesNamingPattern";
  return std::nullopt;
}

bool ListNameRules::matchesDefaultPattern(std::string_view name) const {
  // The pattern alone must fail here, because all_of is true for an empty run of digits. With the
  // pattern "List ", "List 7" matches and "List 7a" does not.
  if (name.size() <= pattern_.size() || name.substr(0, pattern_.size()) != pattern_) return false;
  const auto digits = name.substr(pattern_.size());
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace ostrel
