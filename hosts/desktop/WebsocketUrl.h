#pragma once
// A push-channel address taken apart for connecting: ws:// or wss://, the host (an IPv6 literal
// without its brackets), the port (the scheme's own when none is written) and the request target.

#include <optional>
#include <string>
#include <string_view>

namespace ostrel::host {

struct WebsocketUrl {
  bool secure = false;
  std::string host;
  std::string port;
  std::string target;  // path and query, "/" at least

  // None for any other scheme, a missing host, a bad port, or credentials in the address.
  [[nodiscard]] static std::optional<WebsocketUrl> parse(std::string_view url);
  // The Host header: the host, and the port when it is not the scheme's own.
  [[nodiscard]] std::string hostHeader() const;
};

}  // namespace ostrel::host
