#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hosts/common/CurlHttpClient.h"

namespace ostrel::host {
namespace {

using namespace std::chrono_literals;

// A tiny HTTP/1.1 server on loopback. Each path is a behaviour:
//   /ok          200 "hello", kept alive
//   /file        302 to a file:// address
//   /silent      reads the request and never answers
//   /endless     200 and a body that never ends
//   /held        answers 200 "held" once release() is called
class LoopbackServer {
public:
  LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
  }
  ~LoopbackServer() {
    stopping_ = true;
    release();
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    acceptor_.join();
    for (auto& worker : workers_) worker.join();
  }

  [[nodiscard]] std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  [[nodiscard]] int connections() const { return connections_; }
  [[nodiscard]] std::string lastRequest() {
    std::lock_guard lock(mutex_);
    return lastRequest_;
  }
  [[nodiscard]] std::vector<std::string> order() {
    std::lock_guard lock(mutex_);
    return order_;
  }

private:
  void acceptLoop() {
    while (!stopping_) {
      const int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) return;
      ++connections_;
      workers_.emplace_back([this, connection] { serve(connection); });
    }
  }

  // Waits for data up to 50 ms at a time so that the server can stop.
  bool readRequest(int connection, std::string& request) {
    request.clear();
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd wanted{connection, POLLIN, 0};
      if (::poll(&wanted, 1, 50) == 0) {
        if (stopping_) return false;
        continue;
      }
      const auto got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) return false;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
  }

  static bool send(int connection, const std::string& text) {
    return ::send(connection, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  }

  void serve(int connection) {
    std::string request;
    while (readRequest(connection, request)) {
      const auto start = request.find(' ') + 1;
      const std::string path = request.substr(start, request.find(' ', start) - start);
      {
        std::lock_guard lock(mutex_);
        lastRequest_ = request;
        order_.push_back(path.substr(0, path.find('?')));
      }
      if (path.starts_with("/ok")) {
        send(connection, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello");
      } else if (path == "/file") {
        send(connection, "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n");
      } else if (path == "/endless") {
        send(connection, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n");
        const std::string chunk(16384, 'x');
        while (!stopping_ && send(connection, chunk)) {
        }
        break;
      } else if (path == "/held") {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return released_; });
        lock.unlock();
        send(connection, "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nheld");
      } else if (path == "/silent") {
        while (!stopping_) std::this_thread::sleep_for(20ms);
        break;
      } else {
        send(connection, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
      }
    }
    ::close(connection);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::thread acceptor_;
  std::vector<std::thread> workers_;  // touched by the acceptor alone until it has been joined
  std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
  std::string lastRequest_;
  std::vector<std::string> order_;
};

class HttpTest : public ::testing::Test {
protected:
  // Runs the client's loop until every request is delivered or `limit` passes.
  void settle(CurlHttpClient& client, std::chrono::milliseconds limit = 5s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (client.inFlight() > 0 && std::chrono::steady_clock::now() < end) {
      client.wait(0.05);
      client.poll();
    }
  }
  HttpResponse fetch(CurlHttpClient& client, HttpRequest request) {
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
  LoopbackServer server;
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
  EXPECT_EQ(server.connections(), 1);
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpTest, StatusZeroWheneverNoHttpReplyCame) {
  CurlHttpClient client;
  const struct {
    const char* name;
    std::string url;
    bool followRedirects;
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

TEST_F(HttpTest, GivesUpOnAServerThatNeverAnswersAndOnAnEndlessBody) {
  CurlHttpClient client({.stallTimeoutSeconds = 1, .maxBodyBytes = 256 * 1024});
  const auto started = std::chrono::steady_clock::now();
  std::map<std::string, HttpResponse> replies;
  for (const std::string path : {"/silent", "/endless"}) {
    client.get(request(server.url(path)), [&replies, path](HttpResponse r) { replies[path] = std::move(r); });
  }
  settle(client, 8s);
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies["/silent"].status, 0);
  EXPECT_EQ(replies["/endless"].status, 0);
  EXPECT_EQ(replies["/endless"].body, "");
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST_F(HttpTest, ApiRequestsNeverWaitBehindImages) {
  CurlHttpClient client({.maxImageTransfers = 2});
  std::vector<std::string> delivered;
  for (int i = 0; i < 5; ++i) {
    client.get(request(server.url("/held"), HttpPriority::Image), [&](HttpResponse r) { delivered.push_back(r.body); });
  }
  EXPECT_EQ(client.queuedImages(), 3u);
  client.get(request(server.url("/ok")), [&](HttpResponse r) { delivered.push_back(r.body); });
  settle(client, 1s);  // only the images are left, held by the server
  ASSERT_EQ(delivered, std::vector<std::string>{"hello"});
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
  EXPECT_NE(log.find("GET /ok?session_id="), std::string::npos);
  EXPECT_EQ(log.find("s3cr3t"), std::string::npos) << log;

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
