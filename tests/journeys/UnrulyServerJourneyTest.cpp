// The client against a middleware that misbehaves on the wire: one that never answers, one that
// trickles, one whose body never ends and one that redirects to a local file. Each sign-in ends in
// the ordinary connection error, and the screen is drawn and answers throughout.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "JourneyFixture.h"
#include "hosts/common/CurlHttpClient.h"
#include "tests/hosts/common/LoopbackHttpServer.h"

namespace ostrel::test {
namespace {

constexpr std::string_view kConnectionFailed = "We couldn't connect. Please check your connection and try again.";

class UnrulyServerJourneyTest : public ::testing::TestWithParam<const char*> {
protected:
  nlohmann::json run(std::string_view line) {
    auto answer = nlohmann::json::parse(driver->execute(line), nullptr, false);
    EXPECT_TRUE(answer.is_object() && answer.value("ok", false)) << line << " -> " << answer.dump();
    return answer;
  }
  bool shows(std::string_view text) {
    const auto view = run("view");
    for (const auto& item : view["items"]) {
      if (item.value("text", "") == text) return true;
    }
    return false;
  }

  LoopbackHttpServer server;
  std::unique_ptr<host::HeadlessHost> host;
  std::unique_ptr<host::Driver> driver;
};

TEST_P(UnrulyServerJourneyTest, SigningInEndsInTheConnectionErrorWithTheScreenAlive) {
  host::HeadlessOptions options;
  options.server = server.url(std::string(GetParam()) + "/json/api");
  options.packageDir = OSTREL_PACKAGE_DIR;
  options.now = kJourneyNow;
  host = std::make_unique<host::HeadlessHost>(
      options, std::make_unique<host::CurlHttpClient>(host::CurlHttpOptions{
                   .stallTimeoutSeconds = 1, .transferTimeoutSeconds = 2, .maxBodyBytes = 256 * 1024}));
  driver = std::make_unique<host::Driver>(*host);
  run("call loadingFinished []");
  run(R"(call authenticateUser ["demo","demo"])");

  // While the request is out, time goes on without waiting for it and the sign-in window is drawn.
  for (int i = 0; i < 5; ++i) {
    const auto began = std::chrono::steady_clock::now();
    run("step 0.2");
    EXPECT_LT(std::chrono::steady_clock::now() - began, 500ms);
    EXPECT_TRUE(shows("Sign in")) << GetParam();
  }
  for (int i = 0; i < 6 && run("stats")["requests"].get<int>() > 0; ++i) run("wait 1");
  EXPECT_EQ(run("stats")["requests"], 0);
  EXPECT_TRUE(shows(kConnectionFailed)) << GetParam();
  EXPECT_TRUE(shows("Sign in"));
  driver.reset();
}

INSTANTIATE_TEST_SUITE_P(Servers, UnrulyServerJourneyTest,
                         ::testing::Values("/silent", "/trickle", "/endless", "/file"),
                         [](const auto& test) { return std::string(test.param + 1); });

}  // namespace
}  // namespace ostrel::test
