#pragma once
// A live application face for the data floor: a middleware that answers when the test says, a
// package of files in memory, a wall clock the test sets, and a record of the pop-ups and events
// that reach the bus.

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppController.h"
#include "app/AppEvents.h"
#include "app/FakeSettingsHost.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/PackageFiles.h"

namespace ostrel {

class FakeHttp : public HttpClient {
public:
  struct Pending {
    HttpRequest request;
    Callback done;
  };
  void get(HttpRequest request, Callback done) override { pending.push_back({std::move(request), std::move(done)}); }
  // Answers the request at `index` (in the order sent); each is answered once.
  void reply(std::size_t index, int status, std::string body = {}) {
    auto done = std::move(pending.at(index).done);
    ASSERT_TRUE(done) << "request " << index << " was answered already";
    done({status, std::move(body)});
  }
  void reply(std::size_t index, const nlohmann::json& body) { reply(index, 200, body.dump()); }
  void replyLast(int status, std::string body = {}) { reply(pending.size() - 1, status, std::move(body)); }
  void replyLast(const nlohmann::json& body) { reply(pending.size() - 1, body); }
  // The address of the request at `index` under the test's API base, without the session id.
  [[nodiscard]] std::string path(std::size_t index) const {
    auto url = pending.at(index).request.url;
    url = url.substr(std::string("http://mw.test/api").size());
    const auto session = url.rfind("session_id=");
    if (session != std::string::npos) url.erase(session - 1);
    return url;
  }
  [[nodiscard]] std::string lastPath() const { return path(pending.size() - 1); }
  std::vector<Pending> pending;
};

class FakePackage : public PackageFiles {
public:
  [[nodiscard]] bool exists(std::string_view path) const override { return files.contains(std::string(path)); }
  [[nodiscard]] std::optional<std::string> read(std::string_view path) const override {
    const auto found = files.find(std::string(path));
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  std::map<std::string, std::string> files;
};

class FakeClock : public Clock {
public:
  [[nodiscard]] double now() const override { return seconds; }
  double seconds = 1'000'000;
};

// Sees what reaches the bus from the data floor.
class BusRecorder : public EventListener,
                    public DisplayPopUpEvent::Handler,
                    public HidePopUpEvent::Handler,
                    public LoadingFinishedEvent::Handler,
                    public BadCredentialsEvent::Handler,
                    public DeviceLimitExceededEvent::Handler {
public:
  bool onDisplayPopUp(const PopUpDescription& popUp) override {
    popUps.push_back(popUp);
    return true;
  }
  bool onHidePopUp(const SenderArgs&) override { return log("hide"); }
  bool onLoadingFinished(const NoArgs&) override { return log("loadingFinished"); }
  bool onBadCredentials(const NoArgs&) override { return log("badCredentials"); }
  bool onDeviceLimitExceeded(const NoArgs&) override { return log("deviceLimit"); }

  std::vector<PopUpDescription> popUps;
  std::vector<std::string> events;

private:
  bool log(std::string name) {
    events.push_back(std::move(name));
    return true;
  }
};

class DataFixture : public testing::Test {
protected:
  DataFixture() {
    preferences.serverUrl = "http://mw.test/api";
    preferences.sessionId = "s1";
    AppController::setCurrent(&app);
    listenToBus();
  }
  ~DataFixture() override { AppController::setCurrent(nullptr); }

  // The bus forgets its listeners at a restart; a test that restarts listens again.
  void listenToBus() {
    for (const auto key : {EventKey::DisplayPopup, EventKey::HidePopup, EventKey::LoadingFinished,
                           EventKey::ErrorBadCredentials, EventKey::ConaxDeviceLimitExceeded}) {
      AppController::addEventListener(key, bus);
    }
  }

  FakeSettingsHost native;
  FakeHttp http;
  FakePackage package;
  FakeClock clock;
  Preferences preferences;
  AppController app{native, http, preferences};
  std::shared_ptr<BusRecorder> bus = std::make_shared<BusRecorder>();
};

}  // namespace ostrel
