#pragma once
// An application object made current for a test, on a host that keeps settings in a string and a
// network that holds every request until the test answers it.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "app/AppController.h"
#include "app/FakeSettingsHost.h"
#include "platform/HttpClient.h"

namespace ostrel::test {

class HeldHttpClient : public HttpClient {
public:
  struct Held {
    HttpRequest request;
    Callback done;
  };
  void get(HttpRequest request, Callback done) override { held.push_back({std::move(request), std::move(done)}); }
  // Answers the oldest request still held.
  void answer(int status, std::string body) {
    auto next = std::move(held.front());
    held.erase(held.begin());
    next.done({status, std::move(body)});
  }
  std::vector<Held> held;
};

class AppFixture : public ::testing::Test {
protected:
  AppFixture() { AppController::setCurrent(&app); }
  ~AppFixture() override { AppController::setCurrent(nullptr); }

  FakeSettingsHost host;
  HeldHttpClient http;
  Preferences preferences;
  AppController app{host, http, preferences};
};

}  // namespace ostrel::test
