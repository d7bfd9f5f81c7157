#pragma once
// Turns text into JSON values and back. Nothing here throws: text that is absent or not JSON, JSON
// nested too deeply to be anything but an attack, and a value that cannot be written all give an
// absent result and a line in the log. JSON null stays a value of its own, never "absent".

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

class Json {
public:
  // Deeper nesting than this counts as text that does not parse.
  static constexpr std::size_t kMaxDepth = 200;

  // The decoded value, or absent (with the reason logged) for absent text or text that is not JSON.
  // Invalid UTF-8 inside strings is read as U+FFFD rather than refused.
  [[nodiscard]] static std::optional<nlohmann::json> parse(std::optional<std::string_view> text);

  // Compact JSON text. Invalid UTF-8 in strings is written as U+FFFD, so this fails only in
  // circumstances such as running out of memory.
  [[nodiscard]] static std::optional<std::string> serialize(const nlohmann::json& value);
};

}  // namespace ostrel
