#pragma once
// A journey: the demo operator served over real HTTP on a free port of this machine, and the real
// client on the headless host, driven by the same commands as ostrel-drive. The operator's clock
// follows the client's stepped one, so recordings and the guide move as the journey's time does. A
// journey that must hold a reply back runs the client on the same operator in this process instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/AppController.h"
#include "demo/Operator.h"
#include "demo/Server.h"
#include "features/menu/TopBarController.h"
#include "helpers/Json.h"
#include "helpers/Log.h"
#include "helpers/Record.h"
#include "helpers/Url.h"
#include "hosts/headless/Driver.h"
#include "hosts/headless/HeadlessHost.h"
#include "tests/monkey/OperatorLink.h"

namespace ostrel::test {

// Monday 2026-12-28 10:00 UTC: a fixed day, so that every run sees the same guide.
inline constexpr double kJourneyNow = 1798452000;

class ServedOperator {
public:
  explicit ServedOperator(int channels = 40, int boxes = 2,
                          std::int64_t npvrQuotaSeconds = demo::Recordings::defaultQuotaSeconds)
      : server_(OSTREL_BINARY_DIR "/demo-media") {
    const auto port = server_.listen(0);
    demo::OperatorOptions options;
    options.dataDir = OSTREL_DEMO_DATA_DIR;
    options.publicBase = "http://127.0.0.1:" + std::to_string(port);
    options.channels = channels;
    options.boxes = boxes;
    options.npvrQuotaSeconds = npvrQuotaSeconds;
    options.clock = [this] { return now_.load(); };
    options.heard = [this](const demo::Request& request) {
      const std::lock_guard lock(askedMutex_);
      asked_.push_back(request);
    };
    operator_ = std::make_unique<demo::Operator>(options);
    publicBase_ = options.publicBase;
    apiBase_ = operator_->apiBase();
    serving_ = std::thread([this] { server_.run(*operator_); });
  }
  ~ServedOperator() {
    server_.stop();
    serving_.join();
  }
  ServedOperator(const ServedOperator&) = delete;
  ServedOperator& operator=(const ServedOperator&) = delete;

  [[nodiscard]] const std::string& apiBase() const { return apiBase_; }
  [[nodiscard]] const std::string& publicBase() const { return publicBase_; }
  // For a client in this process; the server enters it only for what comes over the wire.
  [[nodiscard]] demo::Operator& inProcess() { return *operator_; }
  void setNow(double seconds) { now_ = static_cast<std::int64_t>(std::floor(seconds)); }
  [[nodiscard]] const demo::Catalogue& catalogue() const { return operator_->catalogue(); }
  // The API requests the operator has answered or is answering, in the order they came.
  [[nodiscard]] std::vector<demo::Request> asked() const {
    const std::lock_guard lock(askedMutex_);
    return asked_;
  }

private:
  demo::Server server_;
  std::unique_ptr<demo::Operator> operator_;
  std::string publicBase_;
  std::string apiBase_;
  std::atomic<std::int64_t> now_{static_cast<std::int64_t>(kJourneyNow)};
  mutable std::mutex askedMutex_;
  std::vector<demo::Request> asked_;
  std::thread serving_;
};

// One of the screens that a journey runs on in turn, named for the test's name.
struct NamedDevice {
  const char* name;
  const char* os;
  int width;
  int height;
  double dpi;
};
inline void PrintTo(const NamedDevice& device, std::ostream* out) { *out << device.name; }
inline std::string screenName(const ::testing::TestParamInfo<NamedDevice>& param) { return param.param.name; }

// The five screens the client is drawn for, for a journey that looks at each.
inline constexpr NamedDevice kFiveScreens[] = {
    {"IosSmallPhone", "iOS", 960, 640, 326},          {"AndroidPhone", "Android", 1280, 720, 320},
    {"AndroidTablet", "Android", 1280, 800, 160},     {"IosTablet", "iOS", 2048, 1536, 264},
    {"AndroidWidePhone", "Android", 2400, 1080, 400},
};

class JourneyFixture : public ::testing::Test {
protected:
  struct Device {
    std::string os = "Android";
    int width = 1280;
    int height = 800;
    double dpi = 160;
  };
  static Device tablet() { return {}; }
  // An iPhone-sized screen, which the client gives the phone layouts.
  static Device phone() { return {"iOS", 1136, 640, 326}; }

  // An operator of `channels` channels, `boxes` set-top boxes and a recording space of
  // `npvrQuotaSeconds`; a journey may start its client at another instant.
  explicit JourneyFixture(int channels = 40, double now = kJourneyNow, int boxes = 2,
                          std::int64_t npvrQuotaSeconds = demo::Recordings::defaultQuotaSeconds)
      : served(channels, boxes, npvrQuotaSeconds), now_(now) {
    served.setNow(now);
    settingsFile_ = std::filesystem::path(::testing::TempDir()) /
                    ("ostrel-journey-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++) + ".json");
    std::filesystem::remove(settingsFile_);
    // Every line still reaches stderr; a catalogue key without a text is kept to fail the journey,
    // since the key itself would be on the screen.
    previousSink_ = Log::setSink([this](Log::Level, std::string_view line) {
      std::cerr << line << "\n";
      if (line.starts_with(kMissingText)) missingTexts_.emplace_back(line);
    });
  }
  ~JourneyFixture() override {
    stopClient();
    Log::setSink(previousSink_);
    std::filesystem::remove(settingsFile_);
  }
  void TearDown() override {
    for (const auto& line : missingTexts_) ADD_FAILURE() << line;
  }

  // Starts the client; the settings file survives stopClient, so a new start resumes what was stored.
  void startClient(const Device& device = tablet()) {
    stopClient();
    host_ = std::make_unique<host::HeadlessHost>(hostOptions(device));
    driver_ = std::make_unique<host::Driver>(*host_);
  }
  // Starts the client on the operator in this process, over a link that can hold replies back. Nothing
  // then reaches the server, so the operator is only ever entered from this thread.
  OperatorLink& startClientInProcess(const Device& device = tablet()) {
    stopClient();
    auto link = std::make_unique<OperatorLink>(served.inProcess(), served.publicBase(), OSTREL_BINARY_DIR "/demo-media",
                                               kLinkSeed);
    auto& held = *link;
    host_ = std::make_unique<host::HeadlessHost>(hostOptions(device), std::move(link));
    driver_ = std::make_unique<host::Driver>(*host_);
    return held;
  }
  void stopClient() {
    if (host_) now_ = host_->clock().now();
    driver_.reset();
    host_.reset();
  }

  // One driver command; fails the test when the answer is not ok.
  nlohmann::json run(std::string_view line) {
    auto answer = nlohmann::json::parse(driver_->execute(line), nullptr, false);
    EXPECT_TRUE(answer.is_object() && answer.value("ok", false)) << line << " -> " << answer.dump();
    if (host_) served.setNow(host_->clock().now());
    return answer;
  }

  // The host calls of one name since the last look at them.
  std::vector<nlohmann::json> hostCalls(std::string_view name) {
    std::vector<nlohmann::json> out;
    const auto answer = run("host");  // kept: the loop must not walk a destroyed answer
    for (const auto& call : answer["calls"]) {
      if (call[0].get<std::string>() == name) out.push_back(call);
    }
    return out;
  }

  // The texts drawn now, in drawing order.
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    const auto view = run("view");
    for (const auto& item : view["items"]) {
      if (item.contains("text")) out.push_back(item["text"].get<std::string>());
    }
    return out;
  }
  bool shows(std::string_view text) {
    const auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  // The centre of the first drawn item whose text is `text`, for a tap.
  std::optional<std::pair<double, double>> centreOf(std::string_view text) {
    const auto view = run("view");
    for (const auto& item : view["items"]) {
      if (item.value("text", "") != text) continue;
      return std::pair{item["x"].get<double>() + item["w"].get<double>() / 2,
                       item["y"].get<double>() + item["h"].get<double>() / 2};
    }
    return std::nullopt;
  }
  void tapText(std::string_view text) {
    const auto at = centreOf(text);
    ASSERT_TRUE(at) << "nothing shows \"" << text << "\"";
    run("tap " + std::to_string(at->first) + " " + std::to_string(at->second));
  }

  // A tap on an entry that is not selected moves it into place, and a second opens it; a tap on
  // the selected entry opens it at once.
  void openEntry(std::string_view name) {
    tapToOpen(name);
    run("wait 1");
  }
  // The taps of openEntry, leaving what they open in the middle of its opening.
  void tapToOpen(std::string_view name) {
    constexpr double kMoved = 5;  // pixels: less is a tap that left the entry where it was
    const auto before = centreOf(name);
    tapText(name);
    run("wait 1");
    const auto after = centreOf(name);
    if (after && (!before || std::hypot(after->first - before->first, after->second - before->second) >= kMoved)) {
      tapText(name);
    }
  }

  // The centres of the covers in the row along the foot of a category view, left to right: the
  // films' pictures that lie lowest on the screen.
  std::vector<std::pair<double, double>> coverRow() {
    std::vector<std::pair<double, double>> row;
    double top = -1;
    const auto view = run("view");
    for (const auto& item : view["items"]) {
      if (item.value("image", "").find("/posters/") == std::string::npos) continue;
      const double y = item["y"].get<double>();
      if (y < top - 1) continue;
      if (y > top + 1) row.clear();
      top = std::max(top, y);
      row.emplace_back(item["x"].get<double>() + item["w"].get<double>() / 2, y + item["h"].get<double>() / 2);
    }
    std::sort(row.begin(), row.end());
    return row;
  }

  // Signs in on the login form by touch, as a subscriber does, and waits for the menu.
  void signInByForm(std::string_view user = "demo", std::string_view password = "demo") {
    run("wait 1");
    tapText("User name");
    run("type " + std::string(user));
    tapText("Password");
    run("type " + std::string(password));
    tapText("Sign in");
    run("wait 3");
  }

  // Starts the client on one of the screens, signs in by the form once the start-up's loading has
  // ended, and opens a service by its icon in the row.
  void openServiceOn(const NamedDevice& screen, std::string_view icon) {
    startClient({screen.os, screen.width, screen.height, screen.dpi});
    run("call loadingFinished []");
    signInByForm();
    tapImageWith(icon);
    run("wait 2");
  }

  // Asks the operator for a session the way the login does, and makes it the client's, for journeys
  // that start beyond the login.
  std::optional<std::string> authenticate(std::string_view user = "demo", std::string_view password = "demo") {
    std::optional<std::string> session;
    HttpRequest request;
    request.url = Url(served.apiBase() + "/authenticate").query("login", user).query("password", password).str();
    host().http().get(request, [&](HttpResponse reply) {
      if (auto body = Json::parse(reply.body)) session = Record(*body).text("session_id");
    });
    run("wait 0.1");
    if (!session) return std::nullopt;
    AppController::preferences().sessionId = *session;
    AppController::setUser(std::string(user));
    return session;
  }

  // The iOS top bar's back button, pressed as a tap on it would be. While a side bar is in front its
  // dimming covers the top bar, and the button shows only at a sub-level, so no tap reaches it there.
  void pressTopBarBack() {
    const auto topBar = AppController::getController<TopBarController>();
    const auto button = topBar && topBar->window() ? topBar->window()->backButton() : nullptr;
    ASSERT_TRUE(button && button->onClickCallback) << "the top bar has a back button on iOS";
    button->onClickCallback(*button);
  }

  // The centre of the first drawn picture whose package path holds `part`, for a tap.
  std::optional<std::pair<double, double>> centreOfImageWith(std::string_view part) {
    const auto view = run("view");
    for (const auto& item : view["items"]) {
      if (item.value("image", "").find(part) == std::string::npos) continue;
      return std::pair{item["x"].get<double>() + item["w"].get<double>() / 2,
                       item["y"].get<double>() + item["h"].get<double>() / 2};
    }
    return std::nullopt;
  }
  void tapImageWith(std::string_view part) {
    const auto at = centreOfImageWith(part);
    ASSERT_TRUE(at) << "no picture of \"" << part << "\" shows";
    run("tap " + std::to_string(at->first) + " " + std::to_string(at->second));
  }

  // A picture of the screen, kept in the build folder. The GL driver keeps what it allocates at its
  // start until the process ends, which the leak checker would report, so sanitized builds take none.
  void shoot(const std::string& name) {
#ifndef __SANITIZE_ADDRESS__
    run("shot " + std::string(OSTREL_BINARY_DIR) + "/" + name);
#else
    (void)name;
#endif
  }

  [[nodiscard]] host::HeadlessHost& host() { return *host_; }
  [[nodiscard]] const std::filesystem::path& settingsFile() const { return settingsFile_; }

  ServedOperator served;

private:
  host::HeadlessOptions hostOptions(const Device& device) const {
    host::HeadlessOptions options;
    options.server = served.apiBase();
    options.packageDir = OSTREL_PACKAGE_DIR;
    options.settingsFile = settingsFile_;
    options.screenWidth = device.width;
    options.screenHeight = device.height;
    options.dpi = device.dpi;
    options.os = device.os;
    options.now = now_;
    return options;
  }

  static constexpr std::string_view kMissingText = "catalogue: no text for";
  static constexpr std::uint64_t kLinkSeed = 1;  // the link stays calm, so its chances are never drawn
  static inline int counter_ = 0;
  Log::Sink previousSink_;
  std::vector<std::string> missingTexts_;
  std::filesystem::path settingsFile_;
  double now_ = kJourneyNow;
  std::unique_ptr<host::HeadlessHost> host_;
  std::unique_ptr<host::Driver> driver_;
};

}  // namespace ostrel::test
