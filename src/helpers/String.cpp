#include "helpers/String.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace ostrel::str {
namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool isPunctuation(char c) { return c > ' ' && c < 127 && !isLetter(c) && !isDigit(c); }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string pluralize(std::string_view text, double count) {
  std::string out(text);
  if (count != 1) out += 's';
  return out;
}

std::string camelize(std::string_view text) {
  std::string words(text);
  for (std::size_t i = 0; i < words.size();) {
    if (!isLetter(words[i])) {
      ++i;
      continue;
    }
    words[i] = upper(words[i]);
    for (++i; i < words.size() && (isLetter(words[i]) || isDigit(words[i])); ++i) words[i] = lower(words[i]);
  }
  std::string out;
  out.reserve(words.size());
  for (const char c : words) {
    if (!isPunctuation(c)) out += c;
  }
  if (!out.empty()) out[0] = lower(out[0]);
  std::erase_if(out, isSpace);
  return out;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  if (separator.empty()) {
    if (!text.empty()) pieces.emplace_back(text);
    return pieces;
  }
  std::size_t start = 0;
  for (auto found = text.find(separator); found != std::string_view::npos; found = text.find(separator, start)) {
    if (found > 0) pieces.emplace_back(text.substr(start, found - start));
    start = found + separator.size();
  }
  if (start < text.size()) pieces.emplace_back(text.substr(start));
  return pieces;
}

std::string collapseWhiteSpace(std::string_view text, std::string_view replacement) {
  std::string out;
  bool inRun = false;
  for (const char c : text) {
    const bool white = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (white && !inRun) out += replacement;
    if (!white) out += c;
    inRun = white;
  }
  return out;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  std::size_t start = 0;
  for (auto found = text.find(from); found != std::string_view::npos; found = text.find(from, start)) {
    out.append(text.substr(start, found - start));
    out.append(to);
    start = found + from.size();
  }
  out.append(text.substr(start));
  return out;
}

std::string formatNumber(double value) {
  // Whole values up to 2^53 are exact in a double; past that they are written with %.15g too.
  constexpr double kExactWhole = 9007199254740992.0;
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) <= kExactWhole) {
    return std::to_string(static_cast<std::int64_t>(value));
  }
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

}  // namespace ostrel::str
