#pragma once
// A live application face for data tests: a fake host, an HTTP client that holds every request
// until the test answers it, the engine's stepped time, a fixed wall clock, and a count of the
// loading-finished events.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/AppController.h"
#include "app/AppEvents.h"
#include "app/FakeSettingsHost.h"
#include "app/Preferences.h"
#include "engine/Engine.h"
#include "helpers/Time.h"
#include "platform/HttpClient.h"

namespace ostrel {

class FakeHttp : public HttpClient {
public:
  struct Pending {
    HttpRequest request;
    Callback done;
  };
  void get(HttpRequest request, Callback done) override { pending.push_back({std::move(request), std::move(done)}); }
  // Answers the oldest unanswered request whose address holds `part`; false when there is none.
  bool reply(std::string_view part, int status, std::string body = {}) {
    for (auto& entry : pending) {
      if (!entry.done || entry.request.url.find(part) == std::string::npos) continue;
      auto done = std::move(entry.done);
      entry.done = nullptr;
      done({status, std::move(body)});
      return true;
    }
    return false;
  }
  [[nodiscard]] std::vector<std::string> open() const {
    std::vector<std::string> out;
    for (const auto& entry : pending) {
      if (entry.done) out.push_back(entry.request.url);
    }
    return out;
  }
  std::vector<Pending> pending;
};

class LoadingCounter : public EventListener, public LoadingFinishedEvent::Handler {
public:
  bool onLoadingFinished(const NoArgs&) override {
    ++finished;
    return true;
  }
  int finished = 0;
};

class DataFixture : public testing::Test {
protected:
  static constexpr const char* kServer = "http://mw.example/json/api";

  DataFixture() {
    preferences.serverUrl = kServer;
    preferences.sessionId = "s1";
    Engine::setCurrent(&engine);
    AppController::setCurrent(&app);
    AppController::addEventListener(EventKey::LoadingFinished, loading);
  }
  ~DataFixture() override {
    AppController::setCurrent(nullptr);
    Engine::setCurrent(nullptr);
  }

  // Moves the engine and the wall clock on together.
  void advance(double seconds) {
    wall += seconds;
    engine.advanceTo(engine.now() + seconds);
  }
  [[nodiscard]] Time::Now clock() const {
    return [this] { return wall; };
  }

  FakeSettingsHost native;
  FakeHttp http;
  Preferences preferences;
  AppController app{native, http, preferences};
  Engine engine;
  double wall = 1714557600;  // 2024-05-01T10:00:00Z
  std::shared_ptr<LoadingCounter> loading = std::make_shared<LoadingCounter>();
};

}  // namespace ostrel
