#pragma once
// Turns a failed middleware reply into what the user sees: a pop-up with a catalogue text, an event
// for the login screen, or the end of an expired session. It keeps no state between calls.

#include <optional>
#include <string>

#include "helpers/Record.h"
#include "platform/HttpClient.h"

namespace ostrel {

class ErrorHandler {
public:
  // Either the finished request, or its status and body as the host reported them; the request wins.
  struct Failure {
    std::optional<HttpResponse> task;
    std::optional<int> statusCode;
    std::optional<std::string> taskResponse;
  };

  // Ends the loading overlay first in every case; false when there is nothing to handle.
  static bool handleError(const std::optional<Failure>& failure);
  static bool handleError(const HttpResponse& reply) { return handleError(Failure{reply, {}, {}}); }
  // Whether handling the failed reply would end the session it was asked with (and so the run of
  // the subscriber who is in, unless the session was another's).
  [[nodiscard]] static bool endsSession(const HttpResponse& reply);

  // The pop-ups and events, by what went wrong. `error` is the reply's error object (may be absent).
  static void connectionFailed(const Record& error);
  static void sessionInvalid(const Record& error);
  static void applicationError(const Record& error);
  static void serverError(const Record& error);
  static void generalError(const Record& error);
  static void noRightToUseProduct(const Record& error);
  static void badCredentials(const Record& error);
  static void deviceLimitExceeded(const Record& error);
  static void deviceUnassignError(const Record& error);
  static void npvrQuotaExceeded(const Record& error);

  // A pop-up with one catalogue text that a tap outside closes.
  static void showPlain(const std::string& catalogueKey);
};

}  // namespace ostrel
