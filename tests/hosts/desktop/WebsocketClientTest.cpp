/*
 * Runs a WebsocketClient against a LoopbackServer and compares the events it hands out, as
 * strings, with an expected list. The client's callback wakes a WaitFor; each round of waiting
 * then calls deliver(), which passes the events on to a Recorder. Tests wait for a number of
 * events and then compare the whole list, so order counts as well as content. The last test makes
 * no connection and checks how WebsocketUrl splits or refuses addresses.
 */
#include "hosts/desktop/WebsocketClient.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "WaitFor.h"
#include "hosts/desktop/WebsocketUrl.h"

namespace ostrel::host {
namespace {

using testing::LoopbackServer;
using testing::WaitFor;

// `seen` needs no lock: the client gets the recorder only through deliver(), which the test's own
// thread calls.
class Recorder : public WebsocketListener {
public:
  void opened() override { seen.push_back("open"); }
  void received(const std::string& text) override { seen.push_back("message " + text); }
  void closed(int code) override { seen.push_back("close " + std::to_string(code)); }
  void failed() override { seen.push_back("error"); }

  std::vector<std::string> seen;
};

class WebsocketClientTest : public ::testing::Test {
protected:
  // Delivers before it counts, so events that came before the wait are not missed. `count` is the
  // total in `seen`, not the number of new events: with two recorded, waiting for the next one
  // takes deliverUntil(3). False once the deadline passes.
  bool deliverUntil(std::size_t count) {
    return wait_.until([&] {
      client_.deliver(recorder_);
      return recorder_.seen.size() >= count;
    });
  }

  // Declared before client_ so that it is destroyed after it: the waker holds a bare pointer to
  // this object.
  WaitFor wait_;
  WebsocketClient client_{wait_.waker()};
  Recorder recorder_;
  LoopbackServer server_;
};

TEST_F(WebsocketClientTest, OpensExchangesMessagesAndReportsThePeersCloseCode) {
  client_.connect(server_.ws() + "/push?session_id=abc");
  ASSERT_TRUE(deliverUntil(2));
  client_.send("ping");
  ASSERT_TRUE(deliverUntil(3));
  // This text makes the server close with 4001, so the code reported below must come from the
  // peer.
  client_.send("close:4001");
  ASSERT_TRUE(deliverUntil(4));
  EXPECT_EQ(recorder_.seen, (std::vector<std::string>{"open", "message hello /push?session_id=abc", "message echo:ping",
                                                      "close 4001"}));
}

TEST_F(WebsocketClientTest, ClosingFromHereSendsANormalCloseAndReportsNothingMore) {
  client_.connect(server_.ws() + "/push");
  ASSERT_TRUE(deliverUntil(2));
  client_.close();
  EXPECT_EQ(server_.clientCloseCode(WaitFor::kDeadline), 1000);
  // The server has the close code by now; a close reported to this side as well would add a third
  // string and fail the comparison.
  client_.deliver(recorder_);
  EXPECT_EQ(recorder_.seen, (std::vector<std::string>{"open", "message hello /push"}));
}

TEST_F(WebsocketClientTest, ANewConnectionReplacesTheOldOneWhichIsHeardNoMore) {
  LoopbackServer other;
  client_.connect(other.ws() + "/old");
  // There is no wait between the two connects, so the old connection may be at any stage when it
  // is replaced. The different paths would give away a greeting from the wrong server.
  client_.connect(server_.ws() + "/new");
  ASSERT_TRUE(deliverUntil(2));
  // The old one was closed as it was replaced, whether it had opened by then or not.
  client_.send("close:4002");
  ASSERT_TRUE(deliverUntil(3));
  EXPECT_EQ(recorder_.seen, (std::vector<std::string>{"open", "message hello /new", "close 4002"}));
}

// Port 0 lets the system choose a free port. The acceptor is gone on return, so the number belongs
// to a port without a listener.
unsigned short closedPort() {
  boost::asio::io_context io;
  boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
  return acceptor.local_endpoint().port();
}

TEST_F(WebsocketClientTest, AChannelThatCannotOpenReportsAnErrorAndAnAbnormalClose) {
  const std::string cases[] = {
      "ws://127.0.0.1:" + std::to_string(closedPort()) + "/push",     // nobody listens
      "wss://127.0.0.1:" + std::to_string(server_.port()) + "/push",  // no TLS there
      server_.http() + "/push",                                       // not a websocket address
  };
  for (const auto& url : cases) {
    // One client serves all the cases. Without this, the two strings of the case before would
    // satisfy deliverUntil(2) at once.
    recorder_.seen.clear();
    client_.connect(url);
    ASSERT_TRUE(deliverUntil(2)) << url;
    EXPECT_EQ(recorder_.seen, (std::vector<std::string>{"error", "close 1006"})) << url;
  }
}

// The trust store is the system's; OpenSSL lets SSL_CERT_FILE stand for it, which is how the test
// trusts its own certificate for a while.
class TrustedFile {
public:
  explicit TrustedFile(const std::string& certificatePem)
      : path_(std::filesystem::temp_directory_path() / ("ostrel-trusted-" + std::to_string(::getpid()) + ".pem")) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // variable names it.
    std::ofstream(path_) << certificatePem;
    ::setenv("SSL_CERT_FILE", path_.c_str(), 1);
  }
  ~TrustedFile() {
    ::unsetenv("SSL_CERT_FILE");
    std::filesystem::remove(path_);
  }

private:
  std::filesystem::path path_;
};

// The server and its certificate stay the same for all the cases; only the trust and the host name
// used to reach it change, so each refusal has a single cause.
TEST(WebsocketClientSecure, OpensOnlyWithATrustedCertificateForTheHostNamed) {
  const auto certificate = LoopbackServer::selfSigned("localhost");
  LoopbackServer server(certificate);
  struct Case {
    const char* what;
    bool trusted;
    const char* host;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {"a certificate nobody trusts", false, "localhost", {"error", "close 1006"}},
      {"a trusted certificate for another name", true, "127.0.0.1", {"error", "close 1006"}},
      {"a trusted certificate for this name", true, "localhost", {"open", "message hello /push"}},
  };
  for (const auto& c : cases) {
    // Stays empty in the untrusted case. Declared before the client, it sets the variable before
    // the client exists and clears it after the client is gone.
    std::optional<TrustedFile> trust;
    if (c.trusted) trust.emplace(certificate.certificatePem);
    WaitFor wait;
    WebsocketClient client(wait.waker());
    Recorder recorder;
    client.connect(server.wss(c.host) + "/push");
    // Success and failure both give two strings, so one count serves every case.
    ASSERT_TRUE(wait.until([&] {
      client.deliver(recorder);
      return recorder.seen.size() >= 2;
    })) << c.what;
    EXPECT_EQ(recorder.seen, c.seen) << c.what;
  }
}

TEST(WebsocketUrl, TakesPushAddressesApart) {
  struct Case {
    const char* url;
    bool secure;
    const char* host;
    const char* port;
    const char* target;
    const char* hostHeader;
  };
  const Case cases[] = {
      {"ws://push.example:8750/push?session_id=a%20b", false, "push.example", "8750", "/push?session_id=a%20b",
       "push.example:8750"},
      {"WSS://push.example/push", true, "push.example", "443", "/push", "push.example"},
      {"ws://push.example", false, "push.example", "80", "/", "push.example"},
      {"ws://push.example?x=1#part", false, "push.example", "80", "/?x=1", "push.example"},
      {"wss://[::1]:9443/p", true, "::1", "9443", "/p", "[::1]:9443"},
  };
  for (const auto& c : cases) {
    const auto url = WebsocketUrl::parse(c.url);
    ASSERT_TRUE(url) << c.url;
    EXPECT_EQ(url->secure, c.secure) << c.url;
    EXPECT_EQ(url->host, c.host) << c.url;
    EXPECT_EQ(url->port, c.port) << c.url;
    EXPECT_EQ(url->target, c.target) << c.url;
    EXPECT_EQ(url->hostHeader(), c.hostHeader) << c.url;
  }
  for (const char* refused :
       {"http://push.example/", "ws://", "ws://:80/", "ws://user:pw@push.example/", "ws://push.example:0/",
        "ws://push.example:70000/", "ws://push.example:/", "ws://[::1/", "ws://push.example/a b"}) {
    EXPECT_FALSE(WebsocketUrl::parse(refused)) << refused;
  }
}

}  // namespace
}  // namespace ostrel::host
