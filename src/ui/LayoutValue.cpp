#include "ui/LayoutValue.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace ostrel {
namespace {

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.'; }

// The first words of a text, as many as `out` holds; how many it has.
template <std::size_t N>
std::size_t firstWords(std::string_view text, std::array<std::string_view, N>& out) {
  std::size_t count = 0;
  std::size_t at = 0;
  while (count < N) {
    while (at < text.size() && !isWordChar(text[at])) ++at;
    if (at == text.size()) break;
    const auto begin = at;
    while (at < text.size() && isWordChar(text[at])) ++at;
    out[count++] = text.substr(begin, at - begin);
  }
  return count;
}

std::optional<double> decimal(std::string_view word) {
  const std::string text(word);  // a short word fits in the string itself
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

LayoutValue layoutValueOf(const Record& value) {
  if (auto number = value.asNumber()) return *number;
  if (auto text = value.asText()) return *text;
  return 0.0;
}

LayoutValue percentToLength(const LayoutValue& value, double max) {
  const auto* text = std::get_if<std::string>(&value);
  if (!text || text->size() < 2 || text->back() != '%') return value;
  const auto digitsEnd = text->size() - 1;
  auto digitsBegin = digitsEnd;
  while (digitsBegin > 0 && std::isdigit(static_cast<unsigned char>((*text)[digitsBegin - 1])) != 0) --digitsBegin;
  if (digitsBegin == digitsEnd) return value;
  // Whole digits only, so adding them up is exact; every layout pass reads these again.
  double percent = 0;
  for (auto i = digitsBegin; i < digitsEnd; ++i) percent = percent * 10 + ((*text)[i] - '0');
  return percent * max / 100.0;
}

LayoutValue ratioToLength(const LayoutValue& value, const LayoutFields& fields) {
  const auto* text = std::get_if<std::string>(&value);
  if (!text) return value;
  // Read in place: every widget that comes into view resolves its values again.
  std::array<std::string_view, 3> parts;
  if (firstWords(*text, parts) < 3 || parts[0] != "ratio") return value;
  const auto field = fields ? fields(parts[1]) : std::nullopt;
  const auto factor = decimal(parts[2]);
  if (!field || !factor) return value;
  return *factor * *field;
}

LayoutValue processLayoutValue(const LayoutValue& value, const LayoutFields& fields, double max) {
  // A number is already a length, and so is a percentage once read: every widget that comes into
  // view resolves its values again.
  if (std::holds_alternative<double>(value)) return value;
  auto length = percentToLength(value, max);
  if (std::holds_alternative<double>(length)) return length;
  return ratioToLength(length, fields);
}

double round(double number, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::floor(number * scale + 0.5) / scale;
}

double roundUp(double number, int precision) {
  const double scale = std::pow(10.0, precision);
  return std::round(number * scale) / scale;
}

}  // namespace ostrel
