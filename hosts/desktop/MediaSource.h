#pragma once
// Decides which address the player may open for a content source: network streams only. An
// address of its own must be http:// or https://; a source that is a path on the server ("/...")
// is joined to the root of the middleware's address. Anything else (a local file, a script, a
// special protocol) is refused.

#include <optional>
#include <string>
#include <string_view>

namespace ostrel::host {

class MediaSource {
public:
  // The address to open, or none when the source is refused.
  [[nodiscard]] static std::optional<std::string> resolve(std::string_view serverUrl, std::string_view source);

  // "scheme://authority" of an http(s) address with a host; none for any other.
  [[nodiscard]] static std::optional<std::string> serverRoot(std::string_view url);
};

}  // namespace ostrel::host
