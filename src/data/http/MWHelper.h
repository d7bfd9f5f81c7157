#pragma once
// Sends the client's requests to the middleware: under the API base address, with the session id
// as the last query key and the API version header, and every status handed to the caller. A reply
// reaches its caller only while the caller's owner and the login session both live.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "helpers/Lifetime.h"
#include "helpers/Url.h"
#include "platform/HttpClient.h"

namespace ostrel {

class MWHelper {
public:
  static constexpr std::string_view kVersionHeader = "X-QX-API-VERSION";
  static constexpr std::string_view kVersion = "2";

  using Callback = std::function<void(const HttpResponse& reply)>;

  // The request as it goes out: the address resolved under the API base with "session_id" appended
  // (also when the query holds one), and the version header. The session is the signed-in
  // subscriber's unless `session` names another: a sign-in's own, before its device is registered.
  [[nodiscard]] static HttpRequest prepareHttpTask(std::string_view label, const Url& url,
                                                   const std::optional<std::string>& session = std::nullopt);
  // Prepares and sends; `done` runs on a later turn of the main loop unless `owner` or the session
  // has ended by then.
  static void send(std::string_view label, const Url& url, const Lifetime& owner, Callback done,
                   const std::optional<std::string>& session = std::nullopt);

  // The body of a successful reply: status 200, JSON, and no "error" member.
  [[nodiscard]] static std::optional<nlohmann::json> success(const HttpResponse& reply);
};

}  // namespace ostrel
