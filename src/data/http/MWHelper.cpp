/*
 * Builds a GET request for the API, sends it through the application's HTTP client and checks two
 * lifetimes before it calls back. Judging the reply is a separate step: callers use success for
 * that.
 */
#include "data/http/MWHelper.h"

#include <utility>

#include "app/AppController.h"
#include "helpers/Json.h"

namespace ostrel {

HttpRequest MWHelper::prepareHttpTask(std::string_view label, const Url& url,
                                      const std::optional<std::string>& session) {
  const auto& preferences = AppController::preferences();
  // Works on a copy, because a caller such as ChannelListProvider keeps its Url for later
  // requests.
  auto withSession = url;
  withSession.query("session_id", session ? *session : preferences.sessionId.value_or(""));
  HttpRequest request;
  request.label = std::string(label);
  request.url = withSession.resolve(preferences.serverUrl);
  request.headers.emplace_back(kVersionHeader, kVersion);
  // Verbose output would carry the session id into the host's log.
  request.verbose = false;
  request.priority = HttpPriority::Api;
  return request;
}

void MWHelper::send(std::string_view label, const Url& url, const Lifetime& owner, Callback done,
                    const std::optional<std::string>& session) {
  auto request = prepareHttpTask(label, url, session);
  // Taken at sending time, so a reply that lands after this session has ended is dropped without
  // any call to done.
  const auto running = AppController::session().token();
  AppController::http().get(std::move(request),
                            [mine = owner.token(), running, done = std::move(done)](HttpResponse reply) {
                              if (mine.alive() && running.alive() && done) done(reply);
                            });
}

std::optional<nlohmann::json> MWHelper::success(const HttpResponse& reply) {
  if (reply.status != 200) return std::nullopt;
  auto body = Json::parse(reply.body);
  // An array passes, so a caller that needs an object must check, as
  // ChannelListProvider::receiveData does.
  if (!body || (body->is_object() && body->contains("error"))) return std::nullopt;
  return body;
}

}  // namespace ostrel
