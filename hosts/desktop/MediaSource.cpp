#include "hosts/desktop/MediaSource.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace ostrel::host {

namespace {

constexpr std::array<std::string_view, 2> kNetworkSchemes = {"http://", "https://"};

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

std::optional<std::size_t> schemeLength(std::string_view url) {
  for (const auto scheme : kNetworkSchemes) {
    if (startsWithNoCase(url, scheme)) return scheme.size();
  }
  return std::nullopt;
}

// Spaces and control characters have no place in an address; the player would read them as
// something other than the one stream meant.
bool plainAddress(std::string_view url) {
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7f;
  });
}

// The host part of "scheme://authority/...", without user, port or path.
bool hasHost(std::string_view url, std::size_t authorityStart) {
  const std::string_view rest = url.substr(authorityStart);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // Credentials in the address would be sent to whoever serves it; a stream address needs none.
  if (authority.find('@') != std::string_view::npos) return false;
  return !authority.empty() && authority.front() != ':';
}

std::optional<std::string> networkAddress(std::string_view url) {
  const auto scheme = schemeLength(url);
  if (!scheme || !plainAddress(url) || !hasHost(url, *scheme)) return std::nullopt;
  return std::string(url);
}

}  // namespace

std::optional<std::string> MediaSource::serverRoot(std::string_view url) {
  if (!networkAddress(url)) return std::nullopt;
  const std::size_t authorityStart = *schemeLength(url);
  const std::size_t end = url.find_first_of("/?#", authorityStart);
  return std::string(url.substr(0, end));
}

std::optional<std::string> MediaSource::resolve(std::string_view serverUrl, std::string_view source) {
  if (!source.empty() && source.front() == '/') {
    const auto root = serverRoot(serverUrl);
    if (!root) return std::nullopt;
    return networkAddress(*root + std::string(source));
  }
  return networkAddress(source);
}

}  // namespace ostrel::host
