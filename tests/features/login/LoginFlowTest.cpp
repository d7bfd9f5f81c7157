// The sign-in flow on a middleware that the test answers by hand: what is asked for, when the
// user changes, and what a reply that cannot be used leads to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "features/login/LoginController.h"

namespace ostrel {
namespace {

constexpr const char* kServer = "http://mw.test/json/api";

class PopUpProbe : public EventListener, public DisplayPopUpEvent::Handler {
public:
  bool onDisplayPopUp(const PopUpDescription& description) override {
    seen.push_back(description.popUpMsg.value_or(""));
    return true;
  }
  std::vector<std::string> seen;
};

class LoginFlowTest : public test::AppFixture {
protected:
  LoginFlowTest() {
    preferences.serverUrl = kServer;
    preferences.device = "tab 7";
    preferences.deviceType = "Tablet";
    AppController::addEventListener(EventKey::DisplayPopup, probe);
    app.controllers().registerClass<LoginController>();
    login = AppController::getController<LoginController>();
  }

  std::string heldUrl(std::size_t index = 0) {
    return index < http.held.size() ? http.held[index].request.url : std::string("(nothing asked)");
  }

  std::shared_ptr<PopUpProbe> probe = std::make_shared<PopUpProbe>();
  std::shared_ptr<LoginController> login;
};

TEST_F(LoginFlowTest, SignsInThenRegistersThisDeviceAndOnlyThenTakesTheUser) {
  login->authenticateUser("ann \t lee", "p&ss=1 2");
  ASSERT_EQ(http.held.size(), 1u);
  EXPECT_EQ(heldUrl(), std::string(kServer) + "/authenticate?login=ann%20lee&password=p%26ss%3D1%202");
  EXPECT_EQ(login->getCurrentUser(), "") << "no user before the middleware agrees";

  http.answer(200, R"({"session_id":"s 1"})");
  EXPECT_EQ(login->getCurrentUser(), "") << "the sign-in's session is its own until the device is registered";
  EXPECT_FALSE(preferences.sessionId);
  ASSERT_FALSE(http.held.empty());
  EXPECT_EQ(heldUrl(), std::string(kServer) +
                           "/register_device?session_id=s%201&device_uuid=tab%207"
                           "&device_profile_name=Tablet");

  login->unassignDevice(Id("box 9"));
  EXPECT_EQ(heldUrl(http.held.size() - 1),
            std::string(kServer) + "/unassign_device?device_uuid=box%209&session_id=s%201");
  login->unassignDevice(std::nullopt);
  EXPECT_EQ(heldUrl(http.held.size() - 1),
            std::string(kServer) + "/unassign_device?device_uuid=box%209&session_id=s%201");

  http.answer(200, "{}");
  EXPECT_EQ(login->getCurrentUser(), "ann%20lee");
  EXPECT_EQ(preferences.sessionId, "s 1");
}

TEST_F(LoginFlowTest, AnEmptyNameOrPasswordAsksNothing) {
  login->authenticateUser("", "secret");
  login->authenticateUser("ann", "");
  EXPECT_TRUE(http.held.empty());
}

// A 200 that carries no usable session is no success: the user stays, nothing more is asked, and
// the subscriber is told rather than left waiting.
TEST_F(LoginFlowTest, AnUnusableSignInReplyShowsTheGeneralErrorAndKeepsTheUser) {
  const std::vector<std::string> bodies = {R"({"error":{"code":7}})", R"({"login":"ann"})", R"({"session_id":""})",
                                           "<html>busy</html>", ""};
  for (const auto& body : bodies) {
    SCOPED_TRACE(body);
    probe->seen.clear();
    login->authenticateUser("ann", "secret");
    http.answer(200, body);
    EXPECT_TRUE(http.held.empty());
    EXPECT_EQ(login->getCurrentUser(), "");
    EXPECT_EQ(probe->seen, std::vector<std::string>{"generalError"});
  }
}

TEST_F(LoginFlowTest, AnUnusableRegistrationReplyShowsTheGeneralErrorAndOpensNothing) {
  for (const std::string body : {R"({"error":{"code":7}})", "not json"}) {
    SCOPED_TRACE(body);
    probe->seen.clear();
    login->registerDevice();
    http.answer(200, body);
    EXPECT_TRUE(http.held.empty()) << "neither the menu nor the customer information is asked for";
    EXPECT_EQ(probe->seen, std::vector<std::string>{"generalError"});
  }
}

TEST_F(LoginFlowTest, AFailedSignInKeepsThePreviousUser) {
  login->authenticateUser("ann", "secret");
  http.answer(200, R"({"session_id":"s1"})");
  http.answer(200, "{}");  // the device is registered: ann is in
  http.held.clear();
  login->authenticateUser("bob", "wrong");
  http.answer(409, R"({"error":{"code":1101}})");
  EXPECT_EQ(login->getCurrentUser(), "ann");
  EXPECT_EQ(preferences.sessionId, "s1");
}

// While ann is in, bob's sign-in is answered at its registration with each kind of failure. Ann
// stays in on her session whatever comes. A failure that ends the session it was asked with ends
// only bob's: he is told that the sign-in went wrong, not that he was signed out (whose pop-up would
// end ann's run), and what is asked next carries ann's session again.
TEST_F(LoginFlowTest, AFailedRegistrationBesideARunKeepsTheRunAndEndsOnlyAnExpiredAttempt) {
  login->authenticateUser("ann", "secret");
  http.answer(200, R"({"session_id":"s1"})");
  http.answer(200, "{}");  // the device is registered: ann is in
  struct Case {
    int status;
    std::string body;
    std::vector<std::string> shown;
    std::string nextCarries;  // the session that a registration asked afterwards carries
  };
  const std::vector<Case> cases = {
      {0, "", {"connectionFailed"}, "s2"},
      {500, "", {"connectionFailed"}, "s2"},
      {404, "<html>gone</html>", {"generalError"}, "s2"},
      {409, R"({"error":{"code":1600}})", {"deviceUnassignError"}, "s2"},
      {409, R"({"error":{"code":1101}})", {}, "s2"},
      {403, "", {"generalError"}, "s1"},
      {403, R"({"error":{"code":1101}})", {"generalError"}, "s1"},
      {409, R"({"error":{"code":26}})", {"generalError"}, "s1"},
  };
  for (const auto& [status, body, shown, nextCarries] : cases) {
    SCOPED_TRACE(std::to_string(status) + " " + body);
    http.held.clear();
    login->authenticateUser("bob", "pw");
    http.answer(200, R"({"session_id":"s2"})");
    probe->seen.clear();
    http.answer(status, body);
    EXPECT_EQ(probe->seen, shown);
    EXPECT_EQ(login->getCurrentUser(), "ann");
    EXPECT_EQ(preferences.sessionId, "s1");
    http.held.clear();
    login->registerDevice();
    EXPECT_NE(heldUrl().find("session_id=" + nextCarries + "&"), std::string::npos) << heldUrl();
  }
}

}  // namespace
}  // namespace ostrel
