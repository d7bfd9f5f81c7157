#pragma once
// A layout value as layout files write it: a number of pixels, a share of a reference length
// ("50%"), or a ratio of another field of the same widget ("ratio:height:1.0"). A value is resolved
// against its reference length and the widget; what does not resolve stays text.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "helpers/Record.h"

namespace ostrel {

using LayoutValue = std::variant<double, std::string>;

// Reads a layout option: a number or a text; anything else (or nothing) is 0.
[[nodiscard]] LayoutValue layoutValueOf(const Record& value);

// A field of the widget by name ("height"), when it holds a number.
using LayoutFields = std::function<std::optional<double>(std::string_view field)>;

// A text ending in digits and "%" is that whole number of per cent of `max`; anything else stays.
[[nodiscard]] LayoutValue percentToLength(const LayoutValue& value, double max);
// "ratio", a field and a factor, however separated: the factor times the field, when that holds a
// number; anything else stays.
[[nodiscard]] LayoutValue ratioToLength(const LayoutValue& value, const LayoutFields& fields);
// The percentage first, then the ratio.
[[nodiscard]] LayoutValue processLayoutValue(const LayoutValue& value, const LayoutFields& fields, double max);
[[nodiscard]] inline std::optional<double> asLength(const LayoutValue& value) {
  if (const auto* number = std::get_if<double>(&value)) return *number;
  return std::nullopt;
}

// Halves go upward: round(2.5) is 3, round(-2.5) is -2, round(0.25, 1) is 0.3.
[[nodiscard]] double round(double number, int decimals = 0);
// Halves go away from zero, at `precision` decimals.
[[nodiscard]] double roundUp(double number, int precision = 0);

}  // namespace ostrel
