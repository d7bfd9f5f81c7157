// The remote control on the real client against the demo operator: choosing a set-top box,
// controlling it from the bar (the operator's box changes), handing a film over and back, and the
// push channel, whose messages and closes are delivered through the host's entry points.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "JourneyFixture.h"
#include "PushRelay.h"
#include "app/AppController.h"
#include "features/FeatureEvents.h"
#include "features/guide/EPGController.h"
#include "features/guide/EPGEventCell.h"
#include "features/guide/EPGGrid.h"
#include "features/guide/EPGGridBar.h"
#include "features/guide/EPGWindow.h"
#include "features/menu/XmbController.h"
#include "features/playback/remote/RCController.h"
#include "features/recordings/RecordingLabels.h"
#include "features/vod/VodController.h"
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

  // The Heists of the films, opened from the menu by touch.
  void openHeists() {
    tapImageWith("services_icons/movies.png");
    run("wait 1");
    tapText("Action and adventure");
    run("wait 2");
    tapText("Heists");
    run("wait 2");
  }
  // A tap on the first film's cover, which the catalogue opens on, opens its side bar.
  void tapSelectedCover() {
    const auto view = run("view");
    for (const auto& item : view["items"]) {
      if (item.value("image", "").find("/img/posters/1.png") == std::string::npos) continue;
      run("tap " + std::to_string(item["x"].get<double>() + item["w"].get<double>() / 2) + " " +
          std::to_string(item["y"].get<double>() + item["h"].get<double>() / 2));
      run("wait 1");
      return;
    }
    ADD_FAILURE() << "the first film's cover is not drawn";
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

// A film played on the device, continued on a box chosen for it, paused there and taken back, by
// touch, with the operator's push channel relayed to the client as its host would, on an Android
// tablet and on an iOS phone.
class HandOverJourneyTest : public RemoteControlJourney, public ::testing::WithParamInterface<bool> {
protected:
  Device device() const { return GetParam() ? phone() : tablet(); }

  // Opens the push channel the client asked for at its sign-in.
  void connectPush() {
    const auto connects = hostCalls("websocketConnect");
    ASSERT_EQ(connects.size(), 1u);
    // The host's record hides the session id; the address is asked for again the client's way.
    HttpRequest request;
    request.url = Url(served.apiBase() + "/remote_control/get_pushserver_url")
                      .query("session_id", AppController::preferences().sessionId.value_or(""))
                      .str();
    request.headers.emplace_back("X-QX-API-VERSION", "2");
    std::string url;
    host().http().get(request, [&](HttpResponse reply) {
      url = Record(Json::parse(reply.body).value_or(json())).text("pushserver_url").value_or("");
    });
    run("wait 0.2");
    ASSERT_FALSE(url.empty());
    push_.connect(url);
    ASSERT_TRUE(push_.relayUntil([](const json& message) { return message.value("_type", "") == "set_state"; }))
        << "the push server tells the boxes' states at once";
  }

  // Relays the channel until the box reports `state` at `speed`.
  bool boxReports(const std::string& box, const std::string& state, double speed) {
    return push_.relayUntil([&](const json& message) {
      const auto args = message.value("args", json::object());
      return message.value("_type", "") == "set_state" && message.value("state", "") == state &&
             args.value("device_id", "") == box && args.value("speed", -99.0) == speed;
    });
  }

  PushRelay push_{[this](const std::string& line) { run(line); }};
};

TEST_P(HandOverJourneyTest, AFilmContinuesOnAChosenBoxIsPausedThereAndTakenBack) {
  signIn(device());
  connectPush();
  EXPECT_FALSE(remote()->remoteDevice()) << "two boxes: no choice of its own";

  // The first film of the Heists, played here and left a minute in.
  openHeists();
  tapSelectedCover();
  EXPECT_FALSE(shows("Continue on TV box")) << "nothing of it was played in this run";
  tapText("Play");
  run("wait 2");
  const auto played = hostCalls("playVideo");
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0][4], std::to_string(kFilm));
  EXPECT_EQ(played[0][6], true) << "a box is there to swipe the film to";
  run("call setCurrentPosition [60500]");
  run("call loadingFinished []");
  run("wait 1");

  // Continued on a box: there is none chosen yet, so the chooser comes first.
  tapSelectedCover();
  tapText("Continue on TV box");
  run("wait 1");
  ASSERT_TRUE(shows(std::string("STB ") + kFirstBox));
  tapText(std::string("STB ") + kSecondBox);
  run("wait 1");
  EXPECT_FALSE(shows(std::string("STB ") + kFirstBox)) << "the chooser closed";
  EXPECT_NE(storedSettings().find(kSecondBox), std::string::npos) << "the choice is kept";
  auto state = boxState(kSecondBox);
  EXPECT_EQ(state.text("name"), "playing");
  EXPECT_EQ(state.integer("product_id"), kFilm);
  const double handedAt = state.number("position").value_or(0);
  EXPECT_NEAR(handedAt, 60.5, 2) << "the box goes on where the device left off";
  EXPECT_EQ(std::fmod(handedAt, 1.0), 0.5) << "in seconds, the fraction kept";
  ASSERT_TRUE(boxReports(kSecondBox, "playing", 1));
  run("wait 0.5");
  EXPECT_TRUE(shows(std::string("Now playing: ") + kFilmName));
  shoot(std::string("remote-bar-") + (GetParam() ? "phone" : "tablet") + ".png");

  // Paused on the box, which answers over the channel.
  tapImage(kPause);
  EXPECT_EQ(boxState(kSecondBox).number("speed"), 0) << "the box paused";
  ASSERT_TRUE(boxReports(kSecondBox, "playing", 0));
  run("wait 0.5");
  EXPECT_TRUE(showsImage(kPlayFocused)) << "play takes the pause button's place";
  const double pausedAt = boxState(kSecondBox).number("position").value_or(0);

  // Follow-me: the box hands the film back to where it stands, and stops.
  tapImage(kFollow);
  EXPECT_FALSE(showsImage(kBarPanel)) << "follow-me takes the bar away";
  ASSERT_TRUE(push_.relayUntil([](const json& message) { return message.value("_type", "") == "RC"; }));
  run("wait 1");
  const auto back = hostCalls("playVideo");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0][4], std::to_string(kFilm));
  EXPECT_NEAR(back[0][5].get<double>(), pausedAt * 1000, 100) << "the position arrives in seconds, plays in ms";
  EXPECT_EQ(boxState(kSecondBox).text("name"), "stopped");
}

INSTANTIATE_TEST_SUITE_P(Devices, HandOverJourneyTest, ::testing::Values(false, true),
                         [](const auto& device) { return device.param ? "IosPhone" : "AndroidTablet"; });

TEST_F(RemoteControlJourneyTest, AChoiceFromTheMenuEntryIsKeptAndConfirmed) {
  signIn();
  tapImageWith("services_icons/settings.png");
  run("wait 2");
  openEntry("Remote control");
  ASSERT_TRUE(remote()->chooserOpen()) << "the entry of Settings opens the chooser";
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

// The bar on each screen, as the box starts playing a film: the now-playing text on at most two lines,
// every control whole on the bar and the last one as far from the bar's right edge as the text
// stands from its left edge.
class BarLookJourneyTest : public RemoteControlJourney, public ::testing::WithParamInterface<NamedDevice> {
protected:
  BarLookJourneyTest() : RemoteControlJourney(1) {}
};

// The controls and the text share the bar's whole width on every screen: what the last control
// leaves at the right, beyond the text's own margin, is a small part of the bar, and the text takes a
// second line only where the bar holds no room for it on one.
TEST_P(BarLookJourneyTest, TheBarHoldsItsTextAndControlsWithinItsEdges) {
  constexpr std::size_t kMostLines = 2;
  constexpr double kSlackPx = 0.5;
  constexpr double kMostEmptyShare = 0.03;
  const auto& device = GetParam();
  signIn({device.os, device.width, device.height, device.dpi});
  push(boxMessage(kFirstBox, "playing", kFilm, 1));
  run("wait 1");
  shoot(std::string("remote-bar-") + device.name + ".png");
  const auto& bar = remote()->remoteBar();
  ASSERT_TRUE(bar && bar->label());
  const auto& label = *bar->label();
  EXPECT_EQ(label.text(), std::string("Now playing: ") + kFilmName);
  EXPECT_FALSE(label.textBox()->overflows()) << "the text shows whole";
  EXPECT_LE(label.textBox()->lines().size(), kMostLines) << label.text();

  double right = 0;
  const auto view = run("view");
  for (const auto& item : view["items"]) {
    if (item.value("image", "").find("controls/") == std::string::npos) continue;
    const double x = item["x"], y = item["y"], w = item["w"], h = item["h"];
    EXPECT_GE(y + kSlackPx, *bar->offsetY) << item.dump();
    EXPECT_LE(y + h, *bar->offsetY + *bar->height + kSlackPx) << item.dump();
    EXPECT_GE(x + kSlackPx, *label.offsetX + *label.width) << "clear of the text: " << item.dump();
    right = std::max(right, x + w);
  }
  ASSERT_GT(right, 0);
  EXPECT_GE(*bar->width - right + kSlackPx, *label.offsetX) << "the last control ends at " << right;
  const double emptyPx = *bar->width - right - *label.offsetX;
  EXPECT_LE(emptyPx, kMostEmptyShare * *bar->width) << "the controls end at " << right << " of " << *bar->width;
  if (label.textBox()->lines().size() > 1) {
    const double oneLinePx = label.textBox()->measure().x;
    EXPECT_GT(oneLinePx, *label.width + std::max(emptyPx, 0.0))
        << "the text takes " << label.textBox()->lines().size() << " lines though " << oneLinePx
        << " px hold it on one";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, BarLookJourneyTest, ::testing::ValuesIn(kFiveScreens), screenName);
INSTANTIATE_TEST_SUITE_P(TallPhone, BarLookJourneyTest,
                         ::testing::Values(NamedDevice{"IosTallPhone", "iOS", 2532, 1170, 460}), screenName);

// The back key while the box's bar has come up above a screen's side bar: the bar is the topmost
// overlay and the back key does not close it, so the screen is left, taking its side bar along,
// and the bar stays. The bar comes up as the box starts, over the side bar that is open then.
class BackUnderTheBarJourneyTest : public RemoteControlJourney {
protected:
  BackUnderTheBarJourneyTest() : RemoteControlJourney(1) {}

  void boxStartsPlaying() {
    push(boxMessage(kFirstBox, "playing", kFilm, 1));
    run("wait 0.5");
    ASSERT_TRUE(showsImage(kBarPanel));
    const auto& overlays = AppController::getOverlayWindows();
    ASSERT_EQ(overlays.back(), remote()->remoteBar()) << "the bar lies above the side bar";
  }
  void backLeaves(const WindowPtr& screen, const char* sideBarButton) {
    EXPECT_TRUE(run("back").value("consumed", false));
    run("wait 1");
    EXPECT_NE(AppController::getActiveWindow().get(), screen.get()) << "the screen was left";
    EXPECT_FALSE(shows(sideBarButton)) << "its side bar went with it";
    EXPECT_TRUE(showsImage(kBarPanel)) << "the bar stays";
    for (const auto& overlay : AppController::getOverlayWindows())
      EXPECT_FALSE(std::dynamic_pointer_cast<SideBarWrapper>(overlay)) << "no side bar is left behind";
  }
};

TEST_F(BackUnderTheBarJourneyTest, TheCatalogueIsLeft) {
  signIn();
  openHeists();
  tapSelectedCover();
  ASSERT_TRUE(shows("Play"));
  ASSERT_NO_FATAL_FAILURE(boxStartsPlaying());
  backLeaves(AppController::getController<VodController>()->window(), "Play");
}

TEST_F(BackUnderTheBarJourneyTest, TheGuideIsLeftOnAPhone) {
  signIn({"Android", 2400, 1080, 400});
  // Television is the first service, selected from the start.
  openEntry("TV-Guide");
  run("wait 2");
  const auto guide = AppController::getController<EPGController>()->window();
  ASSERT_TRUE(guide);
  ASSERT_EQ(AppController::getActiveWindow(), guide);
  // A programme well inside the grid: a tap selects it, a tap on the selected one opens its side bar.
  const auto grid = guide->gridWidget();
  const auto top = grid->rootProp()->worldLocation();
  std::optional<std::pair<double, double>> at;
  for (int position = grid->firstIndex; position <= grid->lastIndex && !at; ++position) {
    for (const auto& cell : grid->row(position)->cells()) {
      const auto box = cell->rootProp()->worldBounds();
      if (!cell->event() || box.x0 < top.x || box.y0 < top.y || box.x1 > 2300 || box.y1 > 1000) continue;
      if (box.x1 - box.x0 < 100) continue;
      at = {(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
      break;
    }
  }
  ASSERT_TRUE(at) << "the guide shows a programme";
  for (int tap = 0; tap < 2 && !AppController::getController<EPGController>()->sideBar(); ++tap) {
    run("tap " + std::to_string(at->first) + " " + std::to_string(at->second));
    run("wait 1");
  }
  ASSERT_TRUE(AppController::getController<EPGController>()->sideBar());
  ASSERT_TRUE(shows("Watch channel"));
  ASSERT_NO_FATAL_FAILURE(boxStartsPlaying());
  backLeaves(guide, "Watch channel");
}

// In the menu the screen going back is a level closing: a recording's side bar left under the bar
// closes with the level it was opened from.
TEST_F(BackUnderTheBarJourneyTest, TheMenuGoesBackALevel) {
  signIn();
  for (int attempt = 0; attempt < 4 && !centreOfImageWith("services_icons/npvr"); ++attempt) {
    run("drag 1100 230 300 230 -30 0");
    run("wait 2");
  }
  tapImageWith("services_icons/npvr");
  run("wait 2");
  openEntry("Completed");
  const auto menu = AppController::getController<XmbController>()->window();
  ASSERT_EQ(menu->menuLevel(), 2);
  const auto list = menu->activeColumn()->currentCarousel();
  ASSERT_TRUE(list && list->itemAt(1));
  openEntry(RecordingLabels::title(list->itemAt(1)->dataSource->meta()));
  ASSERT_TRUE(shows("Play recording"));
  ASSERT_NO_FATAL_FAILURE(boxStartsPlaying());
  EXPECT_TRUE(run("back").value("consumed", false));
  run("wait 1");
  EXPECT_EQ(menu->menuLevel(), 1) << "the menu went back a level";
  EXPECT_FALSE(shows("Play recording")) << "the side bar went with it";
  EXPECT_TRUE(showsImage(kBarPanel)) << "the bar stays";
  for (const auto& overlay : AppController::getOverlayWindows())
    EXPECT_FALSE(std::dynamic_pointer_cast<SideBarWrapper>(overlay)) << "no side bar is left behind";
}

}  // namespace
}  // namespace ostrel::test
