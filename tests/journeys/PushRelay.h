#pragma once
// The push channel of a journey: the desktop's websocket client connected to the address the client
// asked for, on the operator's real push server, with what arrives handed to the headless client
// through its host entry point, as a phone's host hands it over.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hosts/desktop/WebsocketClient.h"
#include "hosts/desktop/WebsocketListener.h"

namespace ostrel::test {

class PushRelay : private host::WebsocketListener {
public:
  static constexpr std::chrono::seconds kDeadline{5};

  // `call` runs one driver command line.
  explicit PushRelay(std::function<void(const std::string&)> call) : call_(std::move(call)) {}

  void connect(const std::string& url) { client_.connect(url); }

  // Hands over what arrived until a message for which `wanted` is true has been handed over, or the
  // deadline passes; false then. Every message is handed over, wanted or not.
  bool relayUntil(const std::function<bool(const nlohmann::json&)>& wanted) {
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    for (;;) {
      found_ = false;
      wanted_ = &wanted;
      client_.deliver(*this);
      wanted_ = nullptr;
      if (found_) return true;
      std::unique_lock lock(mutex_);
      if (!woken_.wait_until(lock, end, [&] { return awake_; })) return false;
      awake_ = false;
    }
  }

  [[nodiscard]] bool open() const { return open_; }
  [[nodiscard]] const std::vector<nlohmann::json>& received() const { return received_; }

private:
  void opened() override {
    open_ = true;
    call_("call onWebsocketOpen []");
  }
  void received(const std::string& text) override {
    received_.push_back(nlohmann::json::parse(text, nullptr, false));
    call_("call onWebsocketMessage " + nlohmann::json::array({text}).dump());
    if (wanted_ && (*wanted_)(received_.back())) found_ = true;
  }
  void closed(int code) override {
    open_ = false;
    call_("call onWebsocketClose [" + std::to_string(code) + "]");
  }
  void failed() override {}

  void wake() {
    const std::lock_guard lock(mutex_);
    awake_ = true;
    woken_.notify_all();
  }

  std::function<void(const std::string&)> call_;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool awake_ = false;
  const std::function<bool(const nlohmann::json&)>* wanted_ = nullptr;
  bool found_ = false;
  bool open_ = false;
  std::vector<nlohmann::json> received_;
  host::WebsocketClient client_{[this] { wake(); }};  // last: its thread stops before the rest goes
};

}  // namespace ostrel::test
