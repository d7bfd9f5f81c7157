#include "ui/LayoutValue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace ostrel {
namespace {

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.'; }

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::string current;
  for (const char c : text) {
    if (isWordChar(c)) {
      current += c;
    } else if (!current.empty()) {
      out.push_back(std::move(current));
      current.clear();
    }
  }
  if (!current.empty()) out.push_back(std::move(current));
  return out;
}

std::optional<double> decimal(const std::string& text) {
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
  // Most texts are no ratio: they are told from the first word without taking the text apart.
  const std::string_view view(*text);
  const auto first = std::find_if(view.begin(), view.end(), isWordChar);
  const auto rest = view.substr(static_cast<std::size_t>(first - view.begin()));
  if (rest.substr(0, 5) != "ratio" || (rest.size() > 5 && isWordChar(rest[5]))) return value;
  const auto parts = words(*text);
  if (parts.size() < 3 || parts[0] != "ratio") return value;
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
