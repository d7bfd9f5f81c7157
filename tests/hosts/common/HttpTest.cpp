/*
 * Runs the curl client against a loopback server whose paths each misbehave in their own way, and
 * checks replies, limits, priorities and logging. Requests only move on while the test drives the
 * client: `get` registers a callback, and `settle` alternates `wait` and `poll` until nothing is
 * in flight or time runs out. `fetch` wraps that for a single request. The server belongs to the
 * fixture, so it outlives the client that each test creates locally.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "hosts/common/CurlHttpClient.h"
#include "tests/hosts/common/LoopbackHttpServer.h"

namespace ostrel::host {
namespace {

using namespace std::chrono_literals;
using test::LoopbackHttpServer;

class HttpTest : public ::testing::Test {
protected:
  // Runs the client's loop until every request is delivered or `limit` passes.
  void settle(CurlHttpClient& client, std::chrono::milliseconds limit = 5s) {
    // The deadline keeps a request that never completes from hanging the test; callers see the
    // leftover in `inFlight`.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (client.inFlight() > 0 && std::chrono::steady_clock::now() < end) {
      client.wait(0.05);
      client.poll();
    }
  }
  HttpResponse fetch(CurlHttpClient& client, HttpRequest request) {
    // Status -1 means the callback never ran, which stays distinct from the client's own 0 for a
    // failed request.
    HttpResponse got{-1, {}};
    client.get(std::move(request), [&](HttpResponse response) { got = std::move(response); });
    settle(client);
    return got;
  }
  static HttpRequest request(std::string url, HttpPriority priority = HttpPriority::Api) {
    HttpRequest r;
    r.url = std::move(url);
    r.priority = priority;
    return r;
  }
  LoopbackHttpServer server;
};

TEST_F(HttpTest, DeliversTheReplyAndReusesTheConnection) {
  CurlHttpClient client;
  auto first = request(server.url("/ok?x=1"));
  first.userAgent = "Ostrel";
  first.headers = {{"X-QX-API-VERSION", "2"}};
  const auto reply = fetch(client, first);
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, "hello");
  EXPECT_NE(server.lastRequest().find("User-Agent: Ostrel\r\n"), std::string::npos);
  EXPECT_NE(server.lastRequest().find("X-QX-API-VERSION: 2\r\n"), std::string::npos);

  EXPECT_EQ(fetch(client, request(server.url("/missing"))).status, 404);
  EXPECT_EQ(fetch(client, request(server.url("/ok"))).status, 200);
  // The server gives a Content-Length with the 200s and the 404 alike, so all three requests can
  // share one kept-alive connection.
  EXPECT_EQ(server.connections(), 1);
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpTest, StatusZeroWheneverNoHttpReplyCame) {
  CurlHttpClient client;
  const struct {
    const char* name;
    std::string url;
    bool followRedirects;
    // Only the redirect left unfollowed is a real HTTP reply and keeps its 302; the other cases
    // end without one.
    int status;
  } cases[] = {
      {"redirect to a file", server.url("/file"), true, 0},  {"redirect not followed", server.url("/file"), false, 302},
      {"file address", "file:///etc/hostname", true, 0},     {"other scheme", "ftp://127.0.0.1/", true, 0},
      {"nothing listening", "http://127.0.0.1:1/", true, 0}, {"no address at all", "", true, 0},
  };
  for (const auto& c : cases) {
    auto r = request(c.url);
    r.followRedirects = c.followRedirects;
    const auto reply = fetch(client, r);
    EXPECT_EQ(reply.status, c.status) << c.name;
    if (c.status == 0) {
      EXPECT_EQ(reply.body, "") << c.name;
    }
  }
}

TEST_F(HttpTest, GivesUpOnAServerThatNeverAnswersTricklesOrSendsAnEndlessBody) {
  // Each path strains a different limit. /silent sends nothing at all, /endless passes 256 KiB
  // after sixteen chunks of 16384 bytes, and /trickle sends a byte every 100 ms, so its 100000
  // bytes would take hours.
  CurlHttpClient client({.stallTimeoutSeconds = 1, .transferTimeoutSeconds = 2, .maxBodyBytes = 256 * 1024});
  const auto started = std::chrono::steady_clock::now();
  std::map<std::string, HttpResponse> replies;
  for (const std::string path : {"/silent", "/endless", "/trickle"}) {
    // `path` is captured by value because the callback runs after the loop variable is gone.
    client.get(request(server.url(path)), [&replies, path](HttpResponse r) { replies[path] = std::move(r); });
  }
  settle(client, 8s);
  ASSERT_EQ(replies.size(), 3u);
  for (const auto& [path, reply] : replies) {
    EXPECT_EQ(reply.status, 0) << path;
    EXPECT_EQ(reply.body, "") << path;
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST_F(HttpTest, ApiRequestsNeverWaitBehindImages) {
  CurlHttpClient client({.maxImageTransfers = 2});
  std::vector<std::string> delivered;
  for (int i = 0; i < 5; ++i) {
    client.get(request(server.url("/held"), HttpPriority::Image), [&](HttpResponse r) { delivered.push_back(r.body); });
  }
  // Of five images two take the transfer slots and three queue, already at `get`, before the
  // client is polled.
  EXPECT_EQ(client.queuedImages(), 3u);
  client.get(request(server.url("/ok")), [&](HttpResponse r) { delivered.push_back(r.body); });
  settle(client, 1s);  // only the images are left, held by the server
  ASSERT_EQ(delivered, std::vector<std::string>{"hello"});
  // Queued requests count as in flight too: two held by the server and three not yet sent.
  EXPECT_EQ(client.inFlight(), 5u);

  server.release();
  settle(client);
  EXPECT_EQ(delivered.size(), 6u);
  EXPECT_EQ(client.inFlight(), 0u);
  const auto order = server.order();
  EXPECT_EQ(std::count(order.begin(), order.end(), "/held"), 5);
}

TEST_F(HttpTest, VerboseOutputHidesTheSessionId) {
  std::string log;
  CurlHttpClient client({.verboseSink = [&](std::string_view line) { log += std::string(line) + "\n"; }});
  auto r = request(server.url("/ok?session_id=s3cr3t&page=2"));
  r.verbose = true;
  r.label = "channels";
  EXPECT_EQ(fetch(client, r).status, 200);
  EXPECT_NE(log.find("[channels]"), std::string::npos);
  // The request line must still be logged, so the check below cannot pass on an empty log.
  EXPECT_NE(log.find("GET /ok?session_id="), std::string::npos);
  EXPECT_EQ(log.find("s3cr3t"), std::string::npos) << log;

  // A value ends at the next `&` or space, every occurrence is replaced, and an empty value stays
  // as it is.
  const struct {
    const char* text;
    const char* redacted;
  } cases[] = {
      {"/a?session_id=abc", "/a?session_id=(hidden)"},
      {"/a?x=1&session_id=abc&y=2 HTTP/1.1", "/a?x=1&session_id=(hidden)&y=2 HTTP/1.1"},
      {"/a?session_id=one&session_id=two", "/a?session_id=(hidden)&session_id=(hidden)"},
      {"/a?session_id=&b=1", "/a?session_id=&b=1"},
      {"no id here", "no id here"},
  };
  for (const auto& c : cases) EXPECT_EQ(CurlHttpClient::redact(c.text), c.redacted);
}

}  // namespace
}  // namespace ostrel::host
