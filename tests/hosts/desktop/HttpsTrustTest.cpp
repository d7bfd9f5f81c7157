// The HTTP client against a TLS server whose certificate no system trusts: no reply is taken from
// it, and the reason given is the certificate.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "LoopbackServer.h"
#include "hosts/common/CurlHttpClient.h"

namespace ostrel::host {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;

TEST(HttpsTrust, AServerWithAnUntrustedCertificateGivesNoReply) {
  LoopbackServer server(LoopbackServer::selfSigned("localhost"));
  std::string log;
  CurlHttpClient client({.verboseSink = [&](std::string_view line) { log += std::string(line) + "\n"; }});
  HttpRequest request;
  request.url = "https://localhost:" + std::to_string(server.port()) + "/json/api/services";
  request.verbose = true;
  std::optional<HttpResponse> reply;
  client.get(request, [&](HttpResponse r) { reply = std::move(r); });
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (!reply && std::chrono::steady_clock::now() < end) {
    client.wait(0.05);
    client.poll();
  }
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 0);
  EXPECT_EQ(reply->body, "");
  EXPECT_NE(log.find("certificate"), std::string::npos) << log;
}

}  // namespace
}  // namespace ostrel::host
