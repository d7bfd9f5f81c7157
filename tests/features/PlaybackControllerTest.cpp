/*
 * Follows a play request from its event, through the one-second limit and the parental check, to
 * the call noted by the host. Helpers build films, channels and programmes, and host.take()
 * returns the calls so far and empties the list, so each expectation covers only what happened
 * since the one before. Playback starts at once or after enterPin, and positions reported
 * afterwards belong to the film that is playing. Since the clock stands still, a test must call
 * pass(1) before a further product play.
 */
#include "features/playback/PlaybackController.h"

#include <gtest/gtest.h>

#include "features/GateFixture.h"

namespace ostrel::test {
namespace {

using Calls = std::vector<std::string>;

class PlaybackControllerTest : public GateFixture {
protected:
  static TreeNodePtr node(nlohmann::json metadata) { return TreeNode::create(nullptr, std::move(metadata)); }
  static TreeNodePtr film(int id, nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json metadata = {{"id", id}, {"type", "services::vod::product"}, {"content", {{"source", "film.m3u8"}}}};
    // The update replaces whole top-level keys and does not merge nested objects, so an extra
    // "content" would have to bring its own source.
    metadata.update(extra);
    return node(metadata);
  }
  static TreeNodePtr channel(int id) {
    return node({{"id", id}, {"type", "services::channel::product"}, {"content", {{"source", "live.m3u8"}}}});
  }
  static EPGEventPtr programme(int channelId) {
    auto event = std::make_shared<EPGEvent>();
    // The programme, its channel and its catch-up item have different ids, so the 77 in the host's
    // calls shows which one was played.
    event->fields = {{"id", 900},
                     {"channel_id", channelId},
                     {"catchup_event", {{"id", 77}, {"content", {{"source", "catchup.m3u8"}}}}}};
    return event;
  }
  void play(const TreeNodePtr& product, PlayOffset offset = {}, bool swipe = false) {
    AppController::onEvent<PlayProductEvent>({product, offset, swipe});
  }
  void catchup(const EPGEventPtr& event) { AppController::onEvent<PlayCatchupEvent>({event}); }
};

TEST_F(PlaybackControllerTest, PlaysAreHeldToOneASecondAndResumeWhereTheyWereLeft) {
  play(film(5), PlayOffset::lastPosition());
  play(film(6));
  EXPECT_EQ(host.take(), Calls{"playVideo film.m3u8 5 0 noswipe"}) << "never played: from 0; the second is dropped";
  EXPECT_FALSE(playback->productPlayed(5));

  pass(0.5);
  // Dropped half a second after the first play. If it restarted the wait, the play at one second
  // would be dropped too, as it would then have to wait until 1.5.
  play(film(6));
  pass(0.5);
  EXPECT_TRUE(host.take().empty()) << "a dropped request does not prolong the wait";
  playback->setCurrentPlaybackPosition(0);
  // Before any report productPlayed(5) was empty, so 0 must be stored as a value and not taken for
  // "never played".
  EXPECT_EQ(playback->productPlayed(5), 0.0) << "a position of 0 is a position";
  playback->setCurrentPlaybackPosition(61'000);
  play(film(5), PlayOffset::lastPosition());
  pass(1);
  play(film(6), PlayOffset::at(3000));
  EXPECT_EQ(host.take(), (Calls{"playVideo film.m3u8 5 61000 noswipe", "playVideo film.m3u8 6 3000 noswipe"}));
  // Five plays were requested and two were dropped. Only the three that reached the host reset the
  // box.
  EXPECT_EQ(BoxStandIn::resets, 3);
}

TEST_F(PlaybackControllerTest, ACatchupPlayLeavesTheFilmsPositionAlone) {
  play(film(5));
  playback->setCurrentPlaybackPosition(42'000);
  catchup(programme(3));
  catchup(programme(3));
  EXPECT_EQ(host.take(), (Calls{"playVideo film.m3u8 5 0 noswipe", "playVideo catchup.m3u8 77 0 swipe",
                                "playVideo catchup.m3u8 77 0 swipe"}))
      << "catch-up knows no debounce";
  // The position now reported belongs to the catch-up, so film 5 must keep its 42000 and not take
  // over 5000.
  playback->setCurrentPlaybackPosition(5'000);
  EXPECT_EQ(playback->productPlayed(5), 42'000.0);
  EXPECT_FALSE(playback->getCurrentProduct()) << "nothing to hand to the set-top box";
}

TEST_F(PlaybackControllerTest, EveryRoadToABlockedChannelAsksForThePin) {
  settings().blockedChannels = {3};
  play(channel(3));
  ASSERT_TRUE(popUp()) << "the live channel";
  popUp()->press("cancel");
  catchup(programme(3));
  ASSERT_TRUE(popUp()) << "its catch-up";
  popUp()->press("cancel");
  // Lets the limit run out, so that it cannot be what keeps the recording from playing.
  pass(1);
  // The recording has its own id, 40, and is blocked only through the channel_id it carries.
  play(film(40, {{"channel_id", 3}, {"type", "services::npvr::recording"}}));
  ASSERT_TRUE(popUp()) << "its recordings";
  EXPECT_TRUE(host.take().empty());

  enterPin("4826");
  EXPECT_EQ(host.take(), Calls{"playVideo film.m3u8 40 0 noswipe"});
  // The current product is what can be handed to the set-top box, so it may name the recording
  // only after the PIN has let it through.
  EXPECT_EQ(playback->getCurrentProduct(), Id(40)) << "set once the PIN was right";
}

TEST_F(PlaybackControllerTest, AFilmAboveTheCeilingAndItsTrailerWaitForThePin) {
  settings().mpaaRating = "PG";
  auto button = make<Widget>({{"width", 200}, {"height", 100}, {"offsetX", 30}, {"offsetY", 40}});
  auto screen = make<Window>({{"width", "100%"}, {"height", "100%"}});
  button->attachTo(*screen);
  const auto metadata = makeRecord({{"id", 9},
                                    {"rating", {{"mpaa_rating", "R"}}},
                                    {"content", {{"source", "film.m3u8"}, {"trailer", "trailer.m3u8"}}}});
  AppController::onEvent<InitTrailerEvent>({button, metadata});
  ASSERT_TRUE(popUp());
  EXPECT_TRUE(host.take().empty());
  enterPin("4826");
  // The button's offset and size, 30, 40, 200 and 100, become the trailer's rectangle, which is
  // set before playing begins. Neither call may reach the host while the dialog is open.
  EXPECT_EQ(host.take(), (Calls{"trailerView 30 40 200 100", "playTrailer trailer.m3u8 9"}));

  settings().mpaaRating = "R";
  play(node(*metadata));
  EXPECT_EQ(host.take(), Calls{"playVideo film.m3u8 9 0 noswipe"}) << "under an R ceiling it plays at once";
}

TEST_F(PlaybackControllerTest, APlayClosesASideBarAndSwipesOnlyWithABox) {
  // Two bars are opened, and it is the later one whose closing is checked.
  WindowContext topBar{nullptr, std::string("SideBar"), nlohmann::json::object()};
  AppController::addOverlayWindow(topBar);
  WindowContext bar{nullptr, std::string("SideBar"), nlohmann::json::object()};
  auto sideBar = std::dynamic_pointer_cast<SideBarStandIn>(AppController::addOverlayWindow(bar));
  play(film(1), {}, true);
  EXPECT_TRUE(sideBar->closed);
  pass(1);
  // The flag is static and would carry over to other tests, but the fixture's constructor sets it
  // back to false. Both plays ask for a swipe, so only the flag accounts for the difference
  // between the two calls.
  BoxStandIn::available = true;
  play(film(1), {}, true);
  EXPECT_EQ(host.take(), (Calls{"playVideo film.m3u8 1 0 noswipe", "playVideo film.m3u8 1 0 swipe"}));
}

TEST_F(PlaybackControllerTest, AProductByIdIsFetchedUnderTheFirstService) {
  AppController::onEvent<PlayProductWithIdEvent>({Id(12), std::nullopt});
  EXPECT_TRUE(http.held.empty()) << "no services list yet";
  // The id of this service becomes part of the address asked for, so without a service no request
  // can be made, as the check above shows.
  playback->setService(makeRecord({{"id", 4}}));
  BoxStandIn::available = true;
  AppController::onEvent<PlayProductWithIdEvent>({Id(12), 5000.0});
  ASSERT_EQ(http.held.size(), 1u);
  EXPECT_NE(http.held[0].request.url.find("/services/4/items/12?session_id="), std::string::npos)
      << http.held[0].request.url;
  http.answer(200, R"({"_type":"services::tv::product","id":12,"content":{"source":"live.m3u8"}})");
  EXPECT_EQ(host.take(), Calls{"playVideo live.m3u8 12 5000 swipe"});

  pass(1);
  AppController::onEvent<PlayProductWithIdEvent>({Id(13), std::nullopt});
  // The request succeeds but the product has no content to play, which gets a different message
  // from the failed request below.
  http.answer(200, R"({"_type":"services::tv::product","id":13})");
  EXPECT_EQ(popUp()->message, "contentUnavailable");
  AppController::onEvent<PlayProductWithIdEvent>({Id(14), std::nullopt});
  http.answer(500, "");
  EXPECT_EQ(popUp()->message, "connectionFailed") << "a failed request is reported";
  EXPECT_TRUE(host.take().empty());
}

}  // namespace
}  // namespace ostrel::test
