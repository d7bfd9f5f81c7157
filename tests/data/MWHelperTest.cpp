/*
 * Checks how MWHelper turns a Url into a request, when it passes a reply on, and which replies
 * count as a success. Sent requests wait in http.pending until a test answers them, which lets an
 * owner end or the app restart in between.
 */
#include "data/http/MWHelper.h"

#include <gtest/gtest.h>

#include "DataFixture.h"

namespace ostrel {
namespace {

class MWHelperTest : public DataFixture {};

TEST_F(MWHelperTest, TheSessionIdGoesLastAndTheVersionHeaderAlways) {
  // Holds characters that need escaping: a bare & would end the value and begin another parameter.
  preferences.sessionId = "a b&c";
  struct Case {
    Url url;
    std::string expected;
  };
  const Case cases[] = {
      {Url::api("/services"), "http://mw.test/api/services?session_id=a%20b%26c"},
      {Url::api("/services").path("7/x").query("page", 2),
       "http://mw.test/api/services/7%2Fx?page=2&session_id=a%20b%26c"},
      {Url::api("/x").query("session_id", "old"), "http://mw.test/api/x?session_id=old&session_id=a%20b%26c"},
  };
  for (const auto& c : cases) {
    const auto request = MWHelper::prepareHttpTask("test", c.url);
    EXPECT_EQ(request.url, c.expected);
    ASSERT_EQ(request.headers.size(), 1u);
    EXPECT_EQ(request.headers[0], (std::pair<std::string, std::string>{"X-QX-API-VERSION", "2"}));
    EXPECT_FALSE(request.verbose) << "verbose output would carry the session id";
  }
}

TEST_F(MWHelperTest, AReplyAfterItsOwnerOrItsSessionHasGoneReachesNobody) {
  int answered = 0;
  {
    // Ends with this block while its request is still open.
    Lifetime owner;
    MWHelper::send("gone", Url::api("/a"), owner, [&](const HttpResponse&) { ++answered; });
  }
  // Outlives the restart, so only the change of session can separate the second request from the
  // third.
  Lifetime living;
  MWHelper::send("ended login", Url::api("/b"), living, [&](const HttpResponse&) { ++answered; });
  AppController::restartApp();
  MWHelper::send("next login", Url::api("/c"), living, [&](const HttpResponse&) { ++answered; });
  // Answers all three; only the one sent after the restart may count.
  for (std::size_t i = 0; i < http.pending.size(); ++i) http.reply(i, 200, "{}");
  EXPECT_EQ(answered, 1);
}

TEST_F(MWHelperTest, SuccessIsA200WithAJsonBodyWithoutAnError) {
  EXPECT_TRUE(MWHelper::success({200, R"({"a":1})"}));
  EXPECT_TRUE(MWHelper::success({200, "[1]"}));
  EXPECT_FALSE(MWHelper::success({200, R"({"error":{"code":26}})"}));
  EXPECT_FALSE(MWHelper::success({200, "not json"}));
  EXPECT_FALSE(MWHelper::success({201, "{}"}));
}

}  // namespace
}  // namespace ostrel
