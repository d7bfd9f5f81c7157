#pragma once
// One request as the operator sees it: method, path, the decoded query (keys may repeat, as in
// `channel_id[]`) and the headers under lower-case names. The server builds it from the wire; tests
// build it from a target text.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ostrel::demo {

struct Request {
  std::string method = "GET";
  std::string path;
  std::multimap<std::string, std::string> query;
  std::map<std::string, std::string> headers;

  // Splits "path?query", percent-decoding path and values; "+" in a value stays a plus.
  static Request get(const std::string& target);

  // The first value of a key, or none.
  std::optional<std::string> param(const std::string& key) const;
  std::vector<std::string> params(const std::string& key) const;
  std::optional<std::string> header(const std::string& name) const;
  Request& withHeader(const std::string& name, const std::string& value);
};

// Percent-decoding of one path segment or query value; a broken escape is kept as written.
std::string percentDecode(const std::string& text);

}  // namespace ostrel::demo
