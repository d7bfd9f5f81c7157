#include "hosts/desktop/WebsocketUrl.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace ostrel::host {

namespace {

constexpr unsigned kHighestPort = 65535;

std::string lower(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

bool validPort(std::string_view port) {
  unsigned value = 0;
  const auto result = std::from_chars(port.data(), port.data() + port.size(), value);
  // The whole text must be digits: "80a" stops before its end, "99999" is above the limit, and a
  // number too big for unsigned sets the error code.
  return result.ec == std::errc() && result.ptr == port.data() + port.size() && value > 0 && value <= kHighestPort;
}

bool plain(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7f;
  });
}

}  // namespace

std::optional<WebsocketUrl> WebsocketUrl::parse(std::string_view url) {
  const std::size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos || !plain(url)) return std::nullopt;
  WebsocketUrl parsed;
  const std::string scheme = lower(url.substr(0, schemeEnd));
  if (scheme != "ws" && scheme != "wss") return std::nullopt;
  parsed.secure = scheme == "wss";

  std::string_view rest = url.substr(schemeEnd + 3);
  rest = rest.substr(0, rest.find('#'));
  const std::size_t authorityEnd = rest.find_first_of("/?");
  std::string_view authority = rest.substr(0, authorityEnd);
  const std::string_view target = authorityEnd == std::string_view::npos ? "" : rest.substr(authorityEnd);
  if (authority.find('@') != std::string_view::npos) return std::nullopt;

  std::string_view port;
  if (!authority.empty() && authority.front() == '[') {
    // Colons inside the brackets belong to the address: "[::1]:9000" gives the host "::1" and
    // leaves ":9000" for the port.
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    parsed.host = std::string(authority.substr(1, close - 1));
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty() && after.front() != ':') return std::nullopt;
    if (!after.empty()) port = after.substr(1);
    if (after == ":") return std::nullopt;
  } else {
    const std::size_t colon = authority.rfind(':');
    parsed.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
      port = authority.substr(colon + 1);
      if (port.empty()) return std::nullopt;
    }
  }
  if (parsed.host.empty()) return std::nullopt;
  if (!port.empty() && !validPort(port)) return std::nullopt;
  parsed.port = port.empty() ? (parsed.secure ? "443" : "80") : std::string(port);
  parsed.target = target.empty() || target.front() == '?' ? "/" + std::string(target) : std::string(target);
  return parsed;
}

std::string WebsocketUrl::hostHeader() const {
  const bool ownPort = port == (secure ? "443" : "80");
  const std::string name = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  return ownPort ? name : name + ":" + port;
}

}  // namespace ostrel::host
