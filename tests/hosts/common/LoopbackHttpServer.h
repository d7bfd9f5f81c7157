#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ostrel::test {

using namespace std::chrono_literals;

// A tiny HTTP/1.1 server on loopback, on threads of its own. Each path is a behaviour, and so is
// each address under it (an API base of "/silent/json/api" is silent too):
//   /ok          200 "hello", kept alive
//   /file        302 to a file:// address
//   /silent      reads the request and never answers
//   /endless     200 and a body that never ends
//   /trickle     200 and a long body, ten bytes a second
//   /held        answers 200 "held" once release() is called
class LoopbackHttpServer {
public:
  LoopbackHttpServer() {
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
  ~LoopbackHttpServer() {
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
      } else if (path.starts_with("/file")) {
        send(connection, "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n");
      } else if (path.starts_with("/endless")) {
        send(connection, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n");
        const std::string chunk(16384, 'x');
        while (!stopping_ && send(connection, chunk)) {
        }
        break;
      } else if (path.starts_with("/trickle")) {
        send(connection, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n{");
        while (!stopping_ && send(connection, " ")) std::this_thread::sleep_for(100ms);
        break;
      } else if (path.starts_with("/held")) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return released_; });
        lock.unlock();
        send(connection, "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nheld");
      } else if (path.starts_with("/silent")) {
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

}  // namespace ostrel::test
