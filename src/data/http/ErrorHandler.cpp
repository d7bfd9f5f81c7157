/*
 * Reads a failure into a status and a parsed body, then picks a handler from two tables: by HTTP
 * status first and, for status 409, by the error code in the body. handleError runs the handler it
 * finds, while endsSession only compares it with sessionInvalid, so both decide by the same route.
 * The handlers talk to the rest of the application through AppController events alone.
 */
#include "data/http/ErrorHandler.h"

#include <nlohmann/json.hpp>

#include "app/AppController.h"
#include "app/AppEvents.h"
#include "helpers/Gettext.h"
#include "helpers/Json.h"
#include "helpers/Log.h"

namespace ostrel {
namespace {

using Handler = void (*)(const Record&);

struct StatusEntry {
  int status;
  Handler handler;
};

struct CodeEntry {
  std::int64_t code;
  Handler handler;
};

// Also the status that read falls back to when a failure has neither a request nor a status, so
// such a failure ends at connectionFailed.
constexpr int kNoReply = 0;

// HTTP status to handler; any other status is a general error.
constexpr StatusEntry kStatusCodes[] = {
    {kNoReply, &ErrorHandler::connectionFailed},
    {403, &ErrorHandler::sessionInvalid},
    {409, &ErrorHandler::applicationError},
    {500, &ErrorHandler::serverError},
};

// The middleware's error code (status 409) to handler; any other code is a general error. The two
// geoblocking codes have no screen of their own and show the general text.
constexpr CodeEntry kErrorCodes[] = {
    {26, &ErrorHandler::sessionInvalid},        {100, &ErrorHandler::generalError},
    {101, &ErrorHandler::generalError},         {302, &ErrorHandler::deviceLimitExceeded},
    {1101, &ErrorHandler::badCredentials},      {1600, &ErrorHandler::deviceUnassignError},
    {1700, &ErrorHandler::noRightToUseProduct}, {2702, &ErrorHandler::npvrQuotaExceeded},
};

Handler handlerForStatus(int status) {
  for (const auto& entry : kStatusCodes) {
    if (entry.status == status) return entry.handler;
  }
  return &ErrorHandler::generalError;
}

// A missing code is treated like an unknown one, so a 409 without a usable error object still
// shows something.
Handler handlerForCode(std::optional<std::int64_t> code) {
  if (!code) return &ErrorHandler::generalError;
  for (const auto& entry : kErrorCodes) {
    if (entry.code == *code) return entry.handler;
  }
  return &ErrorHandler::generalError;
}

// What went wrong: the status and the parsed body, which holds the error object when there is one.
struct Reading {
  int status;
  std::optional<nlohmann::json> body;

  // Gives an empty Record when no body was parsed, so callers can ask for the code without
  // checking first.
  [[nodiscard]] Record error() const { return body ? Record(*body).record("error") : Record(); }
};

Reading read(const ErrorHandler::Failure& failure) {
  const int status = failure.task ? failure.task->status : failure.statusCode.value_or(kNoReply);
  // Once a request is present, taskResponse is not looked at, even if the request's own body is
  // empty.
  const auto* body = failure.task ? &failure.task->body : (failure.taskResponse ? &*failure.taskResponse : nullptr);
  return {status, (body && !body->empty()) ? Json::parse(*body) : std::nullopt};
}

// The handler that a failure ends at, through the error code when the status leads to one.
Handler handlerFor(const Reading& reading) {
  // Status 403 gives sessionInvalid without a look at the body. Status 409 with code 1101 goes
  // through applicationError to badCredentials, and with code 26 it ends at sessionInvalid as
  // well.
  const auto handler = handlerForStatus(reading.status);
  return handler == &ErrorHandler::applicationError ? handlerForCode(reading.error().integer("code")) : handler;
}

}  // namespace

bool ErrorHandler::handleError(const std::optional<Failure>& failure) {
  AppController::onEvent<LoadingFinishedEvent>();
  if (!failure) return false;
  const auto reading = read(*failure);
  Log::info("ErrorHandler: status " + std::to_string(reading.status));
  // The code is already resolved here, so applicationError itself is not run from this call.
  handlerFor(reading)(reading.error());
  return true;
}

// Raises no event, so it can be asked before or without handleError. A 403 or a 409 with code 26
// gives true; a 409 with code 100 gives false.
bool ErrorHandler::endsSession(const HttpResponse& reply) {
  return handlerFor(read(Failure{reply, {}, {}})) == &ErrorHandler::sessionInvalid;
}

void ErrorHandler::showPlain(const std::string& catalogueKey) {
  PopUpDescription popUp;
  popUp.popUpMsg = gettext(catalogueKey);
  popUp.isCancellable = true;
  AppController::onEvent<DisplayPopUpEvent>(popUp);
}

void ErrorHandler::connectionFailed(const Record&) { showPlain("connectionFailed"); }

// A 500 shows the same text as a request that got no reply.
void ErrorHandler::serverError(const Record&) { showPlain("connectionFailed"); }

void ErrorHandler::generalError(const Record&) { showPlain("generalError"); }

void ErrorHandler::noRightToUseProduct(const Record&) { showPlain("noEntitlement"); }

void ErrorHandler::deviceUnassignError(const Record&) { showPlain("deviceUnassignError"); }

void ErrorHandler::npvrQuotaExceeded(const Record&) { showPlain("npvrQuotaExceededError"); }

// Does the code lookup for a caller that names this handler directly, and passes the error object
// on.
void ErrorHandler::applicationError(const Record& error) { handlerForCode(error.integer("code"))(error); }

void ErrorHandler::badCredentials(const Record&) { AppController::onEvent<BadCredentialsEvent>(); }

void ErrorHandler::deviceLimitExceeded(const Record&) { AppController::onEvent<DeviceLimitExceededEvent>(); }

// The pop-up cannot be cancelled and has one button, so the session stays stored until the user
// confirms.
void ErrorHandler::sessionInvalid(const Record&) {
  PopUpDescription popUp;
  popUp.popUpType = "Message";
  popUp.popUpMsg = gettext("sessionExpired");
  popUp.buttonType = "ConfirmButton";
  popUp.isCancellable = false;
  popUp.buttonsList.push_back({gettext("ok"), [] {
                                 // The stored session must go before the restart, or the
                                 // application could come up again with the expired one.
                                 AppController::setStoredSession(std::nullopt);
                                 AppController::onEvent<HidePopUpEvent>();
                                 AppController::restartApp();
                               }});
  AppController::onEvent<DisplayPopUpEvent>(popUp);
}

}  // namespace ostrel
