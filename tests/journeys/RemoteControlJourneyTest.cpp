// The remote control on the real client against the demo operator: choosing a set-top box,
// controlling it from the bar (the operator's box changes), handing a film over and back, and the
// push channel, whose messages and closes are delivered through the host's entry points.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "JourneyFixture.h"
#include "app/AppController.h"
#include "features/FeatureEvents.h"
#include "features/playback/remote/RCController.h"
#include "helpers/Json.h"
#include "helpers/Url.h"
#include "widgets/SideBarWrapper.h"

namespace ostrel::test {
namespace {

using json = nlohmann::json;

constexpr const char* kFirstBox = "40010001";
constexpr const char* kSecondBox = "40010002";
constexpr int kFilm = 5001;  // the catalogue's first film
constexpr const char* kFilmName = "The Vault Below";

class RemoteControlJourney : public JourneyFixture {
protected:
  explicit RemoteControlJourney(int boxes = 2) : JourneyFixture(40, kJourneyNow, boxes) {}

  // Signs in as the host's own sign-in does; the menu opens and sets the remote control up.
  void signIn(const Device& device = tablet()) {
    startClient(device);
    run("call loadingFinished []");
    run(R"(call authenticateUser ["demo","demo"])");
    run("wait 3");
  }

  // What the operator knows of a box, asked the way the client asks.
  Record boxState(const std::string& box) {
    HttpRequest request;
    request.url = Url(served.apiBase() + "/remote_control/get_state")
                      .query("remote_device_uuid", box)
                      .query("session_id", AppController::preferences().sessionId.value_or(""))
                      .str();
    request.headers.emplace_back("X-QX-API-VERSION", "2");
    host().http().get(request, [this](HttpResponse reply) { lastState_ = Json::parse(reply.body).value_or(json()); });
    run("wait 0.2");
    return Record(lastState_);
  }

  // A message of the push channel, handed in as the host hands it.
  void push(const json& message) { pushText(message.dump()); }
  void pushText(const std::string& text) { run("call onWebsocketMessage " + json::array({text}).dump()); }
  static json boxMessage(const std::string& box, const std::string& state, const json& product, const json& speed) {
    return {{"_type", "set_state"},
            {"state", state},
            {"args", {{"device_id", box}, {"product_id", product}, {"speed", speed}}}};
  }

  std::vector<json> hostCalls(std::string_view name) {
    std::vector<json> out;
    const auto answer = run("host");
    for (const auto& call : answer["calls"]) {
      if (call[0].get<std::string>() == name) out.push_back(call);
    }
    return out;
  }

  // The centre of the first drawn picture whose path is `image`.
  std::optional<std::pair<double, double>> centreOfImage(std::string_view image) {
    const auto view = run("view");
    for (const auto& item : view["items"]) {
      if (item.value("image", "") != image) continue;
      return std::pair{item["x"].get<double>() + item["w"].get<double>() / 2,
                       item["y"].get<double>() + item["h"].get<double>() / 2};
    }
    return std::nullopt;
  }
  bool showsImage(std::string_view image) { return centreOfImage(image).has_value(); }
  void tapImage(std::string_view image) {
    const auto at = centreOfImage(image);
    ASSERT_TRUE(at) << "nothing shows " << image;
    run("tap " + std::to_string(at->first) + " " + std::to_string(at->second));
    run("wait 0.5");
  }

  std::string storedSettings() {
    std::ifstream in(settingsFile());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static std::shared_ptr<RCController> remote() { return AppController::getController<RCController>(); }

  // Pictures to look at, kept in the build folder. The GL driver keeps what it allocates at its
  // start until the process ends, which the leak checker would report, so sanitized builds take none.
  void shoot(const std::string& name) {
#ifndef __SANITIZE_ADDRESS__
    run("shot " + std::string(OSTREL_BINARY_DIR) + "/" + name);
#else
    (void)name;
#endif
  }

private:
  json lastState_;
};

class RemoteControlJourneyTest : public RemoteControlJourney {};

class OneBoxJourneyTest : public RemoteControlJourney {
protected:
  OneBoxJourneyTest() : RemoteControlJourney(1) {}
};

constexpr const char* kBarPanel = "img/shared/panels/rcbar.png";
constexpr const char* kPause = "img/shared/controls/pause.png";
constexpr const char* kPlayFocused = "img/shared/controls/play-pressed.png";
constexpr const char* kFollow = "img/shared/controls/follow.png";

TEST_F(RemoteControlJourneyTest, AHandOverWithoutABoxChoosesOneThenTheBarControlsIt) {
  signIn();
  EXPECT_TRUE(remote()->isRemotePlaybackAvailable());
  EXPECT_FALSE(remote()->remoteDevice()) << "two boxes: no choice of its own";

  RemoteStartPlaybackArgs handOver;
  handOver.metadata = makeRecord({{"id", kFilm}});
  handOver.position = 12.5;
  handOver.doNotPop = true;
  AppController::onEvent<RemoteStartPlaybackEvent>(handOver);
  run("wait 1");
  ASSERT_TRUE(shows(std::string("STB ") + kFirstBox));
  ASSERT_TRUE(shows(std::string("STB ") + kSecondBox));
  shoot("remote-chooser-tablet.png");

  tapText(std::string("STB ") + kSecondBox);
  run("wait 1");
  EXPECT_FALSE(shows(std::string("STB ") + kFirstBox)) << "the chooser closed";
  EXPECT_NE(storedSettings().find(kSecondBox), std::string::npos) << "the choice is kept";
  auto state = boxState(kSecondBox);
  EXPECT_EQ(state.text("name"), "playing");
  EXPECT_EQ(state.integer("product_id"), kFilm);
  EXPECT_NEAR(state.number("position").value_or(0), 12.5, 1.0);

  push(boxMessage(kSecondBox, "playing", kFilm, 1));
  run("wait 1");
  EXPECT_TRUE(shows(std::string("Now playing: ") + kFilmName));
  shoot("remote-bar-tablet.png");

  tapImage(kPause);
  EXPECT_EQ(boxState(kSecondBox).number("speed"), 0) << "the box paused";
  EXPECT_TRUE(showsImage(kPlayFocused)) << "play takes the pause button's place";

  tapImage("img/shared/controls/volume-up.png");
  tapImage(kFollow);
  EXPECT_EQ(boxState(kSecondBox).text("name"), "stopped") << "the box hands its playback back";
  EXPECT_FALSE(showsImage(kBarPanel)) << "follow-me takes the bar away";

  // The box tells this device what to play and where, over the push channel.
  hostCalls("playVideo");
  push({{"_type", "RC"}, {"command", "start_playback"}, {"args", {{"product_id", kFilm}, {"position", 12.5}}}});
  run("wait 1");
  const auto played = hostCalls("playVideo");
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0][4], std::to_string(kFilm));
  EXPECT_EQ(played[0][5], 12500) << "the position arrives in seconds and plays in milliseconds";
}

TEST_F(RemoteControlJourneyTest, AChoiceFromTheMenuEntryIsKeptAndConfirmed) {
  signIn();
  remote()->chooseDevice();  // what the menu's chooser entry does
  run("wait 1");
  tapText(std::string("STB ") + kFirstBox);
  run("wait 1");
  EXPECT_TRUE(shows("TV box changed"));
  EXPECT_TRUE(shows(std::string("Now controlling TV box ") + kFirstBox));
  EXPECT_EQ(remote()->remoteDevice(), kFirstBox);
  EXPECT_FALSE(remote()->chooserOpen());
}

TEST_F(RemoteControlJourneyTest, TheBoxSpeedSetsTheControls) {
  signIn();
  AppController::settings()->remoteDevice = kFirstBox;
  remote()->setup();  // reloads the choice
  run("wait 1");
  struct Case {
    json speed;
    const char* focused;  // the one control shown focused
    bool playShown;
  };
  const Case cases[] = {
      {1, nullptr, false},  // a new bar already shows pause
      {0, kPlayFocused, true},
      {1, "img/shared/controls/pause-pressed.png", false},
      {-2, "img/shared/controls/rewind-pressed.png", true},
      {0, "img/shared/controls/play.png", true},  // play was shown already: no swap, no focus
      {4, "img/shared/controls/forward-pressed.png", true},
      {"0.5", "img/shared/controls/forward-pressed.png", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed.dump());
    push(boxMessage(kFirstBox, "playing", kFilm, c.speed));
    run("wait 0.5");
    if (c.focused) {
      EXPECT_TRUE(showsImage(c.focused));
    }
    EXPECT_EQ(showsImage(kPause) || showsImage("img/shared/controls/pause-pressed.png"), !c.playShown);
  }
}

TEST_F(RemoteControlJourneyTest, PushMessagesForOtherBoxesOrWithoutAProductChangeNothing) {
  signIn();
  push(boxMessage(kFirstBox, "playing", kFilm, 1));
  run("wait 0.5");
  EXPECT_FALSE(showsImage(kBarPanel)) << "no box chosen";

  AppController::settings()->remoteDevice = kFirstBox;
  remote()->setup();  // reloads the choice
  run("wait 1");
  const std::string broken[] = {
      boxMessage(kSecondBox, "playing", kFilm, 1).dump(),  // another box
      boxMessage(kFirstBox, "playing", nullptr, 1).dump(),
      boxMessage(kFirstBox, "playing", "null", 1).dump(),
      R"({"_type":"set_state","state":"playing"})",  // no args
      "not json",
  };
  for (const auto& text : broken) {
    pushText(text);
    run("wait 0.5");
    EXPECT_FALSE(showsImage(kBarPanel)) << text;
  }

  // A text that holds ":null" is read as it came.
  auto message = boxMessage(kFirstBox, "playing", kFilm, 1);
  message["args"]["note"] = "resumed:null";
  push(message);
  run("wait 0.5");
  EXPECT_TRUE(showsImage(kBarPanel));

  // A box that stopped takes the bar away also from under a side bar.
  const auto sideBar = SideBarWrapper::open("RCSideBarWrapper", Record());
  push(boxMessage(kFirstBox, "stopped", nullptr, 0));
  run("wait 0.5");
  EXPECT_FALSE(showsImage(kBarPanel));
  EXPECT_TRUE(sideBar->visible()) << "the side bar stays";
}

TEST_F(RemoteControlJourneyTest, AClosedPushChannelReconnectsEveryFourSecondsUntilItOpens) {
  signIn();
  const auto connects = hostCalls("websocketConnect");
  ASSERT_EQ(connects.size(), 1u);
  EXPECT_NE(connects[0][1].get<std::string>().find("/push?session_id="), std::string::npos);

  run("call onWebsocketClose [1006]");
  run("step 3.9");
  EXPECT_TRUE(hostCalls("websocketConnect").empty());
  run("step 0.2");
  EXPECT_EQ(hostCalls("websocketConnect").size(), 1u);
  run("call onWebsocketClose [1006]");  // a failed attempt: the running timer goes on
  run("step 4");
  EXPECT_EQ(hostCalls("websocketConnect").size(), 1u);

  run("call onWebsocketOpen []");
  run("step 9");
  EXPECT_TRUE(hostCalls("websocketConnect").empty());
  EXPECT_EQ(remote()->channelState(), RCController::ChannelState::Open);
}

TEST_F(RemoteControlJourneyTest, AHandOverWithoutAProductSendsNothing) {
  signIn();
  RemoteStartPlaybackArgs handOver;
  handOver.doNotPop = true;
  AppController::onEvent<RemoteStartPlaybackEvent>(handOver);
  run("wait 1");
  EXPECT_FALSE(shows(std::string("STB ") + kFirstBox)) << "no chooser for nothing";
  EXPECT_EQ(boxState(kFirstBox).text("name"), "idle");
}

TEST_F(OneBoxJourneyTest, TheOnlyBoxIsChosenAndItsChooserEntryGoes) {
  signIn();
  EXPECT_EQ(remote()->remoteDevice(), kFirstBox);
  EXPECT_NE(storedSettings().find(kFirstBox), std::string::npos);
  // The settings column is last; it has not been shown yet.
  run("drag 1100 230 100 230 -30 0");
  run("wait 2");
  run("drag 1100 230 100 230 -30 0");
  run("wait 2");
  EXPECT_TRUE(shows("Sign out"));
  EXPECT_FALSE(shows("Remote control"));
}

TEST_F(OneBoxJourneyTest, TheBarFitsAPhone) {
  signIn({"Android", 1280, 720, 320});
  push(boxMessage(kFirstBox, "playing", kFilm, 1));
  run("wait 1");
  const auto view = run("view");
  double right = 0;
  for (const auto& item : view["items"]) {
    if (item.value("image", "").find("controls/") == std::string::npos) continue;
    right = std::max(right, item["x"].get<double>() + item["w"].get<double>());
  }
  EXPECT_GT(right, 0);
  EXPECT_LE(right, 1280);
  EXPECT_TRUE(shows(std::string("Now playing: ") + kFilmName));
  shoot("remote-bar-phone.png");
}

}  // namespace
}  // namespace ostrel::test
