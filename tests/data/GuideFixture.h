#pragma once
// The data fixture with the engine's stepped time beside the wall clock, for the guide and the
// recordings, and requests answered by what their address holds.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataFixture.h"
#include "engine/Engine.h"
#include "helpers/Time.h"

namespace ostrel {

class GuideFixture : public DataFixture {
protected:
  static constexpr const char* kServer = "http://mw.test/api";
  static constexpr double kFrameSeconds = 1.0 / 60;

  GuideFixture() {
    clock.seconds = 1714557600;  // 2024-05-01T10:00:00Z
    Engine::setCurrent(&engine);
  }
  ~GuideFixture() override { Engine::setCurrent(nullptr); }

  // Moves the engine and the wall clock on together.
  void advance(double seconds) {
    clock.seconds += seconds;
    engine.advanceTo(engine.now() + seconds);
  }
  [[nodiscard]] Time::Now now() const {
    return [this] { return clock.seconds; };
  }

  // Answers the oldest open request whose address holds `part`, in a turn of the main loop of its
  // own: the engine runs a frame after the reply, as a host's loop does. False when there is none.
  bool replyTo(std::string_view part, int status, std::string body = {}) {
    for (auto& entry : http.pending) {
      if (!entry.done || entry.request.url.find(part) == std::string::npos) continue;
      auto done = std::move(entry.done);
      entry.done = nullptr;
      done({status, std::move(body)});
      engine.advanceTo(engine.now() + kFrameSeconds);
      return true;
    }
    return false;
  }
  [[nodiscard]] std::vector<std::string> openUrls() const {
    std::vector<std::string> out;
    for (const auto& entry : http.pending) {
      if (entry.done) out.push_back(entry.request.url);
    }
    return out;
  }
  [[nodiscard]] long loadingFinished() const {
    return std::count(bus->events.begin(), bus->events.end(), "loadingFinished");
  }

  Engine engine;
};

}  // namespace ostrel
