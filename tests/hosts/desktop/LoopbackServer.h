#pragma once
// A small server on 127.0.0.1 for the desktop host's tests, on a thread of its own: files of a folder
// over HTTP, and a websocket peer on any upgrade; or, given a certificate, the peer alone over TLS. The peer greets
// with "hello <target>", answers each message with "echo:<message>", and closes with code N when told "close:N".

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace ostrel::host::testing {

class LoopbackServer {
public:
  struct Certificate {
    std::string certificatePem;
    std::string keyPem;
  };

  // A certificate of its own for `name`, which no system trusts.
  [[nodiscard]] static Certificate selfSigned(const char* name);

  explicit LoopbackServer(std::filesystem::path files = {});
  explicit LoopbackServer(const Certificate& certificate);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  [[nodiscard]] unsigned short port() const;
  [[nodiscard]] std::string http() const { return "http://127.0.0.1:" + std::to_string(port()); }
  [[nodiscard]] std::string ws() const { return "ws://127.0.0.1:" + std::to_string(port()); }
  [[nodiscard]] std::string wss(const std::string& host) const {
    return "wss://" + host + ":" + std::to_string(port());
  }

  // The close code of the first websocket that a client closed, waited for until the deadline.
  [[nodiscard]] std::optional<int> clientCloseCode(std::chrono::seconds deadline);

  struct Impl;

private:
  void listen();

  std::unique_ptr<Impl> impl_;
};

}  // namespace ostrel::host::testing
