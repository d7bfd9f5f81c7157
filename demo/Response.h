#pragma once
// One reply of the operator: HTTP status, content type and body text.

#include <nlohmann/json.hpp>
#include <string>

namespace ostrel::demo {

struct Response {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;

  static Response json(const nlohmann::json& value, int status = 200) {
    return {status, "application/json", value.dump()};
  }
  // The middleware's error object: {"error": {"code", "code_label", "messages"}}.
  static Response error(int status, int code, const std::string& label, const std::string& message) {
    return json({{"error", {{"code", code}, {"code_label", label}, {"messages", {message}}}}}, status);
  }
};

}  // namespace ostrel::demo
