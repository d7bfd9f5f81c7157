/*
 * Checks what ErrorHandler::handleError puts on the bus for a failed reply. The table test goes
 * through outcome(), which reduces one call to a single string, while the other tests read the
 * recorded pop-ups and events themselves. Those recordings are shared by the calls within a test,
 * so a test that makes several either clears them or looks at the last entry. The final test goes
 * on to press the pop-up's button and follows the effect into AppController's stored session.
 */
#include "data/http/ErrorHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataFixture.h"

namespace ostrel {
namespace {

class ErrorHandlerTest : public DataFixture {
protected:
  // What the user was shown: the pop-up's text, else the last event; and that the overlay went first.
  std::string outcome(int status, const std::string& body) {
    // A pop-up left over from the previous call would otherwise be returned for a reply that shows
    // none.
    bus->popUps.clear();
    bus->events.clear();
    ErrorHandler::handleError(HttpResponse{status, body});
    EXPECT_FALSE(bus->events.empty());
    EXPECT_EQ(bus->events.front(), "loadingFinished");
    if (!bus->popUps.empty()) return bus->popUps.back().popUpMsg.value_or("");
    return bus->events.back();
  }
};

// Builds a body with a numeric code: code(26) gives {"error":{"code":26}}.
std::string code(int value) { return R"({"error":{"code":)" + std::to_string(value) + "}}"; }

TEST_F(ErrorHandlerTest, StatusAndErrorCodeTables) {
  struct Case {
    int status;
    std::string body;
    std::string shown;
  };
  // The status decides before the code does: 1101 reads as sessionExpired under 403 but as
  // badCredentials under 409. The last rows keep a known code in the wrong shape, so "1700" as a
  // string ends in generalError and not in noEntitlement.
  const std::vector<Case> cases{
      {0, "", "connectionFailed"},
      {500, "<html>", "connectionFailed"},
      {404, "", "generalError"},
      {200, "{}", "generalError"},
      {403, code(1101), "sessionExpired"},
      {409, code(26), "sessionExpired"},
      {409, code(100), "generalError"},
      {409, code(101), "generalError"},
      {409, code(302), "deviceLimit"},
      {409, code(1101), "badCredentials"},
      {409, code(1600), "deviceUnassignError"},
      {409, code(1700), "noEntitlement"},
      {409, code(2702), "npvrQuotaExceededError"},
      {409, code(9999), "generalError"},
      {409, "", "generalError"},
      {409, "not json", "generalError"},
      {409, R"({"error":{"code":"1700"}})", "generalError"},
      {409, R"({"error":[1700]})", "generalError"},
      {409, "[1,2]", "generalError"},
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(c.status, c.body), c.shown) << c.status << " " << c.body;
}

TEST_F(ErrorHandlerTest, PlainPopUpIsCancellableAndBare) {
  outcome(0, "");
  const auto& popUp = bus->popUps.back();
  EXPECT_EQ(popUp.isCancellable, true);
  EXPECT_FALSE(popUp.popUpType);
  EXPECT_TRUE(popUp.buttonsList.empty());
}

TEST_F(ErrorHandlerTest, NothingToHandleOnlyEndsTheOverlay) {
  EXPECT_FALSE(ErrorHandler::handleError(std::nullopt));
  // Compares the whole list, so one further event would fail the test as well.
  EXPECT_EQ(bus->events, std::vector<std::string>{"loadingFinished"});
  EXPECT_TRUE(bus->popUps.empty());
}

TEST_F(ErrorHandlerTest, TheFinishedRequestWinsOverAReportedStatus) {
  // The two halves lead to different texts, 500 to connectionFailed and 409 with 1700 to
  // noEntitlement, so the text tells which half was used.
  ErrorHandler::handleError(ErrorHandler::Failure{HttpResponse{500, ""}, 409, code(1700)});
  EXPECT_EQ(bus->popUps.back().popUpMsg, "connectionFailed");
  ErrorHandler::handleError(ErrorHandler::Failure{std::nullopt, 409, code(1700)});
  EXPECT_EQ(bus->popUps.back().popUpMsg, "noEntitlement");
}

TEST_F(ErrorHandlerTest, ConfirmingAnExpiredSessionForgetsItAndStartsAgain) {
  bool cleared = false;
  app.setHooks({{}, [&] { cleared = true; }, {}});
  AppController::setUser("anna");
  AppController::setStoredSession("secret");
  // Without a stored session to begin with, the last check would pass even if nothing were
  // forgotten.
  ASSERT_EQ(AppController::getStoredSession(), "secret");

  outcome(403, "");
  // A copy, because a reference into the list would dangle if the button's callback made the list
  // grow.
  const auto popUp = bus->popUps.back();
  EXPECT_EQ(popUp.popUpType, "Message");
  EXPECT_EQ(popUp.buttonType, "ConfirmButton");
  EXPECT_EQ(popUp.isCancellable, false);
  ASSERT_EQ(popUp.buttonsList.size(), 1U);
  EXPECT_EQ(popUp.buttonsList[0].labelText, "ok");

  popUp.buttonsList[0].onClickCallback();
  EXPECT_EQ(bus->events.back(), "hide");
  EXPECT_TRUE(cleared);
  EXPECT_FALSE(AppController::getStoredSession());
}

}  // namespace
}  // namespace ostrel
