/*
 * Turns a request target into a decoded path and a multimap of query values, and gives
 * case-insensitive access to headers. The target is split at its separators before anything is
 * decoded, so an escaped "&" or "=" stays part of its key or value.
 */
#include "demo/Request.h"

#include <algorithm>
#include <cctype>

namespace ostrel::demo {

namespace {

// Gives -1 for a character that is no hex digit, which percentDecode takes as a broken escape.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string lower(std::string text) {
  // The character is taken as unsigned because tolower is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

std::string percentDecode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text. "%2F" gives 2 * 16 + 15 = 47, a slash, while a
    // trailing "%2" is copied as it is.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hexValue(text[i + 1]);
      const int low = hexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

Request Request::get(const std::string& target) {
  Request request;
  const auto mark = target.find('?');
  request.path = percentDecode(target.substr(0, mark));
  if (mark == std::string::npos) return request;
  std::size_t start = mark + 1;
  // With no further "&", end becomes the size and start moves one past it, which ends the loop.
  // Empty pairs, as in "a=1&&b=2", are skipped.
  while (start <= target.size()) {
    auto end = target.find('&', start);
    if (end == std::string::npos) end = target.size();
    const std::string pair = target.substr(start, end - start);
    if (!pair.empty()) {
      const auto equals = pair.find('=');
      const std::string key = percentDecode(pair.substr(0, equals));
      // The first "=" splits the pair, so "a=b=c" gives the value "b=c"; a key without "=" gets an
      // empty value.
      const std::string value = equals == std::string::npos ? "" : percentDecode(pair.substr(equals + 1));
      request.query.emplace(key, value);
    }
    start = end + 1;
  }
  return request;
}

std::optional<std::string> Request::param(const std::string& key) const {
  const auto found = query.find(key);
  if (found == query.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> Request::params(const std::string& key) const {
  std::vector<std::string> values;
  const auto [first, last] = query.equal_range(key);
  for (auto it = first; it != last; ++it) values.push_back(it->second);
  return values;
}

std::optional<std::string> Request::header(const std::string& name) const {
  const auto found = headers.find(lower(name));
  if (found == headers.end()) return std::nullopt;
  return found->second;
}

Request& Request::withHeader(const std::string& name, const std::string& value) {
  headers[lower(name)] = value;
  return *this;
}

}  // namespace ostrel::demo
