#include "helpers/Json.h"

#include <nlohmann/json.hpp>
#include <string>

#include "helpers/Log.h"
#include "helpers/Utf8.h"

namespace ostrel {
namespace {

// Counts brackets outside strings; nlohmann's own limits are far beyond what any reply needs.
bool nestedTooDeeply(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > Json::kMaxDepth) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

void complain(std::string_view line, std::size_t carets) {
  Log::warning(line);
  Log::warning(std::string(carets, '^'));
}

}  // namespace

std::optional<nlohmann::json> Json::parse(std::optional<std::string_view> text) {
  if (!text) {
    complain("JsonParser: string to parse is nil.", 37);
    return std::nullopt;
  }
  if (nestedTooDeeply(*text)) {
    complain("JsonParser: error while parsing data.", 37);
    return std::nullopt;
  }
  std::string repaired;
  if (!utf8::isValid(*text)) {
    repaired = utf8::sanitize(*text);
    text = repaired;
  }
  auto value = nlohmann::json::parse(text->begin(), text->end(), nullptr, false);
  if (value.is_discarded()) {
    complain("JsonParser: error while parsing data.", 37);
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> Json::serialize(const nlohmann::json& value) {
  try {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (const std::exception&) {
    complain("JsonParse: error while serializing data", 39);
    return std::nullopt;
  }
}

}  // namespace ostrel
