#pragma once
// Serves an Operator over HTTP and its push channel over websocket on 127.0.0.1, and the media
// folder (logos, posters, stream clips) as static files under /media/. One thread runs it all, so
// the Operator is never entered twice at once.

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace ostrel::demo {

class Operator;

class Server {
public:
  struct PortTaken : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  explicit Server(std::filesystem::path mediaDir);
  ~Server();

  // Binds 127.0.0.1:port (0 picks a free one) and returns the bound port; throws PortTaken. The
  // Operator is made after this, since the addresses it writes hold the port.
  unsigned short listen(unsigned short port);
  // Serves `target` until stop() or SIGINT/SIGTERM.
  void run(Operator& target);
  // May be called from another thread.
  void stop();

  struct Impl;  // the sockets; its connections live in Server.cpp too

private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace ostrel::demo
