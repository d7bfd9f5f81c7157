// The film catalogue against the demo operator: results that page in as the selection moves on, a
// long category opened from the menu and dragged through to its third page, a search for two words
// and one for nothing typed into the menu's search entry, a category opened on a cover, and its
// trailer.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "JourneyFixture.h"
#include "app/AppController.h"
#include "data/TreeNode.h"
#include "features/FeatureEvents.h"
#include "features/parental/PCController.h"
#include "features/playback/PlaybackController.h"
#include "features/playback/RemotePlayback.h"
#include "features/playback/remote/RCController.h"
#include "features/vod/VodController.h"
#include "helpers/Gettext.h"

namespace ostrel::test {
namespace {

// Notes the trailer requests and the pop-ups, and leaves them to their own handlers.
class Recorder : public EventListener, public InitTrailerEvent::Handler, public DisplayPopUpEvent::Handler {
public:
  bool onInitTrailer(const InitTrailerArgs& args) override {
    trailers.push_back(args);
    return true;
  }
  bool onDisplayPopUp(const PopUpDescription& description) override {
    popUps.push_back(description);
    return false;
  }
  std::vector<InitTrailerArgs> trailers;
  std::vector<PopUpDescription> popUps;
};

// A set-top box that could take any playback over, noting what it is handed.
class FakeRemote : public EventListener, public RemotePlayback, public RemoteStartPlaybackEvent::Handler {
public:
  explicit FakeRemote(std::vector<RemoteStartPlaybackArgs>& handed) : handed_(handed) {}
  void initialize() override { AppController::addEventListener(EventKey::RemoteStartPlayback, shared_from_this()); }
  [[nodiscard]] bool isRemotePlaybackAvailable() const override { return true; }
  void resetState() override {}
  bool onRemoteStartPlayback(const RemoteStartPlaybackArgs& args) override {
    handed_.push_back(args);
    return true;
  }

private:
  std::vector<RemoteStartPlaybackArgs>& handed_;
};

class CatalogueJourneyTest : public JourneyFixture {
protected:
  void start(const Device& device = tablet()) {
    startClient(device);
    run("call loadingFinished []");
    signIn();
    recorder = std::make_shared<Recorder>();
    AppController::addEventListener(EventKey::InitTrailer, recorder);
    AppController::addEventListener(EventKey::DisplayPopup, recorder);
    const auto root =
        fill(TreeNode::create(nullptr, nlohmann::json{{"type", "collection"}, {"id", 2}, {"name", "services_list"}}));
    for (const auto& child : root->children) {
      if (child && child->meta().text("service_type") == "VOD") vod = child;
    }
    ASSERT_TRUE(vod);
    fill(vod);
  }

  // Through the form, which leaves the main menu up for the search entry.
  void signIn() {
    signInByForm();
    ASSERT_TRUE(AppController::preferences().sessionId);
  }

  TreeNodePtr fill(const TreeNodePtr& node) {
    node->setCursor(1, 10);
    run("wait 0.2");
    return node;
  }

  // The search entry of the menu's film service: selected by a first tap, focused by a second,
  // typed into and confirmed by the done key. It answers with the node the catalogue opened on.
  TreeNodePtr search(const std::string& text) {
    if (controller()->window() && AppController::getActiveWindow() == controller()->window()) {
      run("back");
      run("wait 1");
    }
    if (!drawnImage("services_icons/movies-focus")) {
      tapImageWith("services_icons/movies");
      run("wait 1");
    }
    if (!drawnImage("carousels/search-focused")) {
      tapImageWith("carousels/search");
      run("wait 1");
      EXPECT_FALSE(host().keyboard().visible()) << "a tap on an entry that is not selected only selects it";
    }
    tapImageWith("carousels/search-focused");
    const auto typed = host().keyboard().text();
    if (!typed.empty()) run("erase " + std::to_string(typed.size()));
    run("type " + text);
    run("done");
    run("wait 1");
    const auto window = controller()->window();
    return window ? window->dataSource() : nullptr;
  }

  std::optional<nlohmann::json> drawnImage(std::string_view part) {
    const auto view = run("view");
    for (const auto& item : view["items"]) {
      if (item.value("image", "").find(part) != std::string::npos) return item;
    }
    return std::nullopt;
  }

  TreeNodePtr category(std::string_view name) {
    for (const auto& group : vod->children) {
      if (!group) continue;
      if (group->meta().text("name") == name) return group;
      fill(group);
      for (const auto& child : group->children) {
        if (child && child->meta().text("name") == name) return child;
      }
    }
    return nullptr;
  }

  static std::shared_ptr<VodController> controller() { return AppController::getController<VodController>(); }

  // Taps the cover `shown` places right of the selected one (0: the selected one), where the strip
  // lays it out, whether its picture has arrived yet or not.
  void tapCover(int shown) {
    const auto strip = controller()->window()->coverFlow();
    const auto item = strip->itemAt(strip->selectedItemIndex + shown);
    ASSERT_TRUE(item && item->width && strip->pitch() && strip->offsetX && strip->offsetY);
    const double x = *strip->offsetX + shown * *strip->pitch() + *item->width / 2;
    const double y = *strip->offsetY + *strip->height / 2;
    run("tap " + std::to_string(x) + " " + std::to_string(y));
    run("wait 1");
  }

  // The catalogue of "Heists" with the first film's side bar open.
  void openFirstHeistsSideBar() {
    start();
    const auto heists = category("Heists");
    ASSERT_TRUE(heists);
    controller()->index(heists);
    run("wait 1");
    tapCover(0);
    ASSERT_TRUE(controller()->sideBar());
  }

  // A side bar and a pop-up, opened and closed fifty times; the live widgets, timers, animations
  // and pictures are counted before and after.
  void openAndCloseFiftyTimes();

  std::shared_ptr<Recorder> recorder;
  TreeNodePtr vod;
};

TEST_F(CatalogueJourneyTest, ResultsPageInAsTheSelectionNearsTheLastCover) {
  start();
  const auto results = search("e");
  ASSERT_GT(results->totalResults.value_or(0), 20) << "the demo catalogue has enough films with an e";
  ASSERT_TRUE(controller()->window());
  const auto strip = controller()->window()->coverFlow();
  EXPECT_EQ(strip->itemsCount(), 10);
  EXPECT_TRUE(shows(*results->children[0]->meta().text("name"))) << "the first film's details show";

  // Each tap on the fifth cover shown moves the selection four on.
  tapCover(4);
  EXPECT_EQ(strip->selectedItemIndex, 5);
  EXPECT_EQ(strip->itemsCount(), 10) << "cover 5 of 10 is not close enough to the end";
  tapCover(1);
  EXPECT_EQ(strip->selectedItemIndex, 6);
  EXPECT_EQ(strip->itemsCount(), 20) << "cover 6 of 10 asks for the second page";
  ASSERT_GE(results->children.size(), 6u);
  EXPECT_TRUE(shows(*results->children[5]->meta().text("name")));
  tapCover(4);
  tapCover(4);
  tapCover(2);
  EXPECT_EQ(strip->selectedItemIndex, 16);
  EXPECT_EQ(strip->itemsCount(), std::min(30, *results->totalResults)) << "and past it, the third";
  ASSERT_GE(results->children.size(), 16u);
  EXPECT_TRUE(shows(*results->children[15]->meta().text("name")));
}

TEST_F(CatalogueJourneyTest, TwoWordsFindTheirFilmAndNothingOffersTheWayBack) {
  start();
  const auto found = search("last  lantern");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->meta().text("search"), "last lantern") << "typed with two spaces, kept with one";
  ASSERT_TRUE(found->meta().id("parentServiceId") && vod->meta().id("id"));
  EXPECT_EQ(found->meta().id("parentServiceId")->str(), vod->meta().id("id")->str());
  EXPECT_FALSE(host().keyboard().visible()) << "the done key put the keyboard away";
  EXPECT_TRUE(shows("The Last Lantern"));
  EXPECT_TRUE(shows("Ireland"));
  EXPECT_TRUE(shows("109 min"));
  EXPECT_TRUE(recorder->popUps.empty());

  const auto window = controller()->window();
  search("no such film");
  ASSERT_EQ(recorder->popUps.size(), 1u);
  const auto& popUp = recorder->popUps[0];
  EXPECT_EQ(popUp.popUpMsg, gettext("noItemsFoundMsg"));
  EXPECT_NE(popUp.popUpMsg, "noItemsFoundMsg") << "the catalogue has wording for it";
  EXPECT_FALSE(shows("The Last Lantern")) << "the screen opened afresh shows no earlier film";
  ASSERT_EQ(popUp.buttonsList.size(), 1u);
  EXPECT_EQ(popUp.buttonsList[0].labelText, "Ok");
  popUp.buttonsList[0].onClickCallback();
  run("wait 1");
  EXPECT_NE(AppController::getActiveWindow(), window) << "Ok leaves the screen";
}

TEST_F(CatalogueJourneyTest, ACoverOfTheMenuOpensItsCategoryThereAndItsTrailerPlaysInTheButton) {
  start();
  const auto heists = category("Heists");
  ASSERT_TRUE(heists);
  controller()->index(heists, 3);
  run("wait 1");
  const auto strip = controller()->window()->coverFlow();
  EXPECT_EQ(strip->selectedItemIndex, 3) << "the strip lands on the tapped cover";
  EXPECT_TRUE(shows("Złoto Bałtyku"));
  EXPECT_TRUE(shows("Ewa Kruk"));
  EXPECT_EQ(controller()->window()->trailerIcon(), VodWindow::kTrailerOn);

  const auto button = controller()->window()->trailerButton();
  ASSERT_TRUE(button && button->width && button->height);
  run("tap " + std::to_string(*button->offsetX + *button->width / 2) + " " +
      std::to_string(*button->offsetY + *button->height / 2));
  ASSERT_EQ(recorder->trailers.size(), 1u);
  EXPECT_EQ(recorder->trailers[0].sender, button) << "the trailer plays in the button's rectangle";
  EXPECT_EQ(Record(*recorder->trailers[0].metadata).text("name"), "Złoto Bałtyku");
  EXPECT_NEAR(*button->width / *button->height, 16.0 / 9.0, 0.01) << "the rectangle has the video's shape";
}

class FilmPlaybackJourneyTest : public CatalogueJourneyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FilmPlaybackJourneyTest, AFilmPlaysFromItsSideBarAndContinuesWhereItWasStopped) {
  start(GetParam() ? phone() : tablet());
  const auto heists = category("Heists");
  ASSERT_TRUE(heists);
  controller()->index(heists, 2);
  run("wait 1");
  run("host");
  const auto film = heists->children[1];

  tapCover(0);  // the selected cover opens its side bar
  ASSERT_TRUE(controller()->sideBar());
  EXPECT_TRUE(shows("Play"));
  EXPECT_FALSE(shows("Continue")) << "nothing of this film was played in this run";
  tapText("Play");
  run("wait 2");
  const auto played = run("host")["calls"];
  std::optional<nlohmann::json> playVideo;
  for (const auto& call : played) {
    if (call[0] == "playVideo") playVideo = call;
  }
  ASSERT_TRUE(playVideo) << played.dump();
  EXPECT_EQ((*playVideo)[4], film->meta().id("id")->str());
  EXPECT_EQ((*playVideo)[5], 0) << "a play starts at the beginning";
  EXPECT_FALSE(controller()->sideBar()) << "the side bar closed for the player";

  // The player stops a minute in; the side bar now offers to continue there.
  run("call setCurrentPosition [60000]");
  run("call loadingFinished []");
  run("wait 1");
  tapCover(0);
  ASSERT_TRUE(shows("Continue"));
  tapText("Continue");
  run("wait 2");
  std::optional<nlohmann::json> resumed;
  const auto calls = run("host");
  for (const auto& call : calls["calls"]) {
    if (call[0] == "playVideo") resumed = call;
  }
  ASSERT_TRUE(resumed) << calls.dump();
  EXPECT_EQ((*resumed)[5], 60000) << "continue resumes at the position the host reported";
  run("call loadingFinished []");  // the player is up (on iOS the loading shows until then)

  // Back with the side bar open closes only the bar; the next leaves the screen.
  tapCover(0);
  ASSERT_TRUE(controller()->sideBar());
  run("back");
  EXPECT_FALSE(controller()->sideBar());
  EXPECT_EQ(AppController::getActiveWindow(), controller()->window());
  run("back");
  run("wait 1");
  EXPECT_NE(AppController::getActiveWindow(), controller()->window());
}

INSTANTIATE_TEST_SUITE_P(Devices, FilmPlaybackJourneyTest, ::testing::Values(false, true),
                         [](const auto& device) { return device.param ? "IosPhone" : "AndroidTablet"; });

// A category of more than two pages, opened from the menu and browsed by dragging the covers.
class CategoryPagingJourneyTest : public CatalogueJourneyTest, public ::testing::WithParamInterface<bool> {
protected:
  static constexpr std::string_view kLong = "Documentaries";

  // Drags the menu's list up until the category's entry sits wholly on the screen, then opens it:
  // a tap on an entry that is not selected moves it into place, and a second opens it.
  void openFromMenu(std::string_view name, int screenHeight) {
    tapImageWith("services_icons/movies");
    run("wait 2");
    const auto onScreen = [&] {
      const auto at = centreOf(name);
      return at && at->second > 100 && at->second < screenHeight - 100;
    };
    const auto first = centreOf("Action and adventure");  // the list's column
    ASSERT_TRUE(first) << "the menu shows the film categories";
    const auto x = std::to_string(first->first);
    for (int i = 0; i < 4 && !onScreen(); ++i) {
      run("drag " + x + " " + std::to_string(screenHeight - 100) + " " + x + " " + std::to_string(screenHeight / 2));
      run("wait 1");
    }
    ASSERT_TRUE(onScreen()) << name << " never came into view";
    const auto before = centreOf(name);
    tapText(name);
    run("wait 1");
    const auto after = centreOf(name);
    if (after && std::abs(after->second - before->second) >= 5) {
      tapText(name);
      run("wait 1");
    }
  }

  // Pages of the category's items that the operator was asked for, by page number.
  std::map<std::string, int> pagesAsked(const std::string& categoryId) {
    std::map<std::string, int> out;
    for (const auto& request : served.asked()) {
      if (request.path.find("/services/") == std::string::npos || request.param("category_id") != categoryId) continue;
      ++out[request.param("page").value_or("1")];
    }
    return out;
  }
};

TEST_P(CategoryPagingJourneyTest, DraggingTheCoversPastTheSecondPageReachesAFilmOfTheThirdThatPlays) {
  const auto device = GetParam() ? phone() : tablet();
  start(device);
  if (AppController::keyboardVisible()) run("back");  // the sign-in leaves the keyboard's flag up
  openFromMenu(kLong, device.height);
  if (HasFatalFailure()) return;
  const auto window = controller()->window();
  ASSERT_TRUE(window);
  ASSERT_EQ(AppController::getActiveWindow(), window);
  const auto films = window->dataSource();
  ASSERT_TRUE(films && films->meta().id("id"));
  ASSERT_EQ(films->meta().text("name"), kLong);
  ASSERT_GT(films->totalResults.value_or(0), 20) << "the category holds more than two pages";
  const auto id = films->meta().id("id")->str();
  const auto strip = window->coverFlow();
  EXPECT_EQ(strip->itemsCount(), 10) << "the first page only";

  // Leftward drags across the covers, each released without speed so that it settles on a cover.
  ASSERT_TRUE(strip->offsetY && strip->height);
  const auto y = std::to_string(*strip->offsetY + *strip->height / 2);
  const auto right = std::to_string(device.width * 0.85);
  const auto left = std::to_string(device.width * 0.25);
  for (int i = 0; i < 20 && strip->selectedItemIndex <= 20; ++i) {
    const int was = strip->selectedItemIndex;
    run("drag " + right + " " + y + " " + left + " " + y);
    run("wait 1");
    ASSERT_GT(strip->selectedItemIndex, was) << "a drag to the left moves the selection on";
  }
  const int selected = strip->selectedItemIndex;
  ASSERT_GT(selected, 20) << "the selection reached the third page";
  ASSERT_LE(selected, *films->totalResults);
  EXPECT_EQ(strip->itemsCount(), *films->totalResults) << "every page has come in";
  const auto pages = pagesAsked(id);
  EXPECT_EQ(pages.count("2") ? pages.at("2") : 0, 1);
  EXPECT_EQ(pages.count("3") ? pages.at("3") : 0, 1);
  EXPECT_FALSE(pages.count("4")) << "nothing is asked for past the last film";

  // The pages came in in the operator's order, each in its place, and the selected film shows its
  // own facts, from the third page's reply.
  const auto all = served.catalogue().items(demo::Catalogue::vodService, std::stoi(id), std::nullopt, 0);
  ASSERT_TRUE(all);
  ASSERT_EQ(films->children.size(), all->size());
  for (std::size_t i = 0; i < all->size(); ++i) {
    ASSERT_TRUE(films->children[i] && films->children[i]->meta().id("id")) << i;
    EXPECT_EQ(films->children[i]->meta().id("id")->str(), std::to_string((*all)[i]["id"].get<int>())) << i;
  }
  const auto film = films->children[static_cast<std::size_t>(selected - 1)];
  const auto name = *film->meta().text("name");
  EXPECT_TRUE(shows(name)) << name;
  EXPECT_TRUE(shows(*film->meta().text("director")));
  EXPECT_TRUE(shows(*film->meta().text("country")));
  EXPECT_TRUE(shows(std::to_string(static_cast<int>(*film->meta().number("runtime"))) + " min"));
  EXPECT_FALSE(shows(*films->children[0]->meta().text("name"))) << "the first film's details are gone";
  shoot(std::string("third-page-") + (GetParam() ? "phone" : "tablet") + ".png");

  // The selected cover opens its side bar, and Play hands the film to the host's player.
  run("host");
  tapCover(0);
  ASSERT_TRUE(controller()->sideBar());
  tapText("Play");
  run("wait 2");
  std::optional<nlohmann::json> playVideo;
  const auto calls = run("host")["calls"];
  for (const auto& call : calls) {
    if (call[0] == "playVideo") playVideo = call;
  }
  ASSERT_TRUE(playVideo) << calls.dump();
  EXPECT_EQ((*playVideo)[4], film->meta().id("id")->str());
  EXPECT_EQ(pagesAsked(id), pages) << "playing asks for no page again";
}

INSTANTIATE_TEST_SUITE_P(Devices, CategoryPagingJourneyTest, ::testing::Values(false, true),
                         [](const auto& device) { return device.param ? "IosPhone" : "AndroidTablet"; });

// The top bar's back button raises the back event itself: with the product's side bar in front it
// closes the bar only, and the next leaves the screen.
TEST_F(CatalogueJourneyTest, TheTopBarsBackClosesTheSideBarInFrontAndThenLeaves) {
  ASSERT_NO_FATAL_FAILURE(openFirstHeistsSideBar());
  AppController::onEvent<BackEvent>({});
  run("wait 1");
  EXPECT_FALSE(controller()->sideBar());
  EXPECT_FALSE(shows("Play"));
  EXPECT_EQ(AppController::getActiveWindow(), controller()->window());
  AppController::onEvent<BackEvent>({});
  run("wait 1");
  EXPECT_NE(AppController::getActiveWindow(), controller()->window());
}

TEST_F(CatalogueJourneyTest, ABackWithTheRemoteBarAboveTheSideBarLeavesTheScreen) {
  ASSERT_NO_FATAL_FAILURE(openFirstHeistsSideBar());
  // The box starts playing while the bar is open: its bar comes up above the side bar.
  const auto remote = AppController::getController<RCController>();
  ASSERT_TRUE(remote->remoteBar());
  WindowContext bar{remote->remoteBar(), std::nullopt, nlohmann::json::object()};
  AppController::addOverlayWindow(bar);
  // The top bar's back button raises the back key's event itself.
  AppController::onEvent<BackEvent>({});
  run("wait 1");
  EXPECT_NE(AppController::getActiveWindow(), controller()->window());
  EXPECT_FALSE(controller()->sideBar());
}

TEST_F(CatalogueJourneyTest, HandingAFilmToTheBoxPassesTheSameParentalGateAsPlayingIt) {
  start();
  std::vector<RemoteStartPlaybackArgs> handed;
  // The demo subscriber's boxes make remote playback available; the hand-over itself is caught here.
  AppController::getController<RCController>()->setup();
  run("wait 1");
  const auto remote = std::make_shared<FakeRemote>(handed);
  AppController::addEventListener(EventKey::RemoteStartPlayback, remote);
  auto settings = AppController::settings();
  settings->mpaaRating = "PG-13";
  AppController::saveSettings(settings);
  const auto heists = category("Heists");
  ASSERT_TRUE(heists);
  controller()->index(heists, 3);  // rated R
  run("wait 1");
  tapCover(0);
  EXPECT_FALSE(shows("Continue on TV box")) << "nothing of it was played in this run";
  tapText("Play on TV box");
  run("wait 1");
  EXPECT_TRUE(handed.empty()) << "an R film waits for the PIN under a PG-13 ceiling";
  ASSERT_TRUE(AppController::getActivePopUp());
  run("type " + std::string(PCController::kDefaultPin));
  run("done");
  run("wait 1");
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(Record(*handed[0].metadata).text("name"), "Złoto Bałtyku");
  EXPECT_TRUE(handed[0].doNotPop);
  EXPECT_FALSE(handed[0].position) << "played from the start";
  EXPECT_FALSE(controller()->sideBar());
}

// A side bar and a pop-up with a text field, opened and closed again and again: every widget they
// built goes with them.
TEST_F(CatalogueJourneyTest, SideBarsAndPopUpsOpenedAndClosedManyTimesLeaveNoWidgetBehind) {
  for (const auto& device : {tablet(), phone()}) {
    SCOPED_TRACE(device.os);
    std::filesystem::remove(settingsFile());  // no kept session: the form again
    start(device);
    openAndCloseFiftyTimes();
    if (HasFatalFailure()) return;
  }
}

void CatalogueJourneyTest::openAndCloseFiftyTimes() {
  const auto heists = category("Heists");
  ASSERT_TRUE(heists);
  controller()->index(heists, 2);
  run("wait 1");
  const auto openAndClose = [this] {
    tapCover(0);
    ASSERT_TRUE(controller()->sideBar());
    run("tap 20 400");  // outside the bar
    run("wait 1");
    ASSERT_FALSE(controller()->sideBar());

    PopUpDescription rename;
    rename.popUpType = "FavoritesRename";
    rename.popUpTitle = "New name";
    rename.buttonsList = {{"Save", [] {}}, {"Cancel", [] { AppController::onEvent<HidePopUpEvent>({}); }}};
    AppController::onEvent<DisplayPopUpEvent>(rename);
    run("wait 1");
    ASSERT_TRUE(AppController::getActivePopUp());
    if (host().keyboard().visible()) run("type Sport");
    tapText("Cancel");
    run("wait 1");
    ASSERT_FALSE(AppController::getActivePopUp());
  };
  openAndClose();  // the first opening loads what stays shared: layouts, pictures, fonts
  const auto before = run("stats");
  for (int i = 0; i < 50; ++i) {
    SCOPED_TRACE(i);
    openAndClose();
    if (HasFatalFailure()) return;
  }
  const auto after = run("stats");
  EXPECT_EQ(after["widgets"], before["widgets"]);
  EXPECT_EQ(after["timers"], before["timers"]);
  EXPECT_EQ(after["animations"], before["animations"]);
  EXPECT_EQ(after["textureBytes"], before["textureBytes"]);
}

TEST_F(CatalogueJourneyTest, OnAPhoneTheCoversStayOnTheScreenBelowTheFacts) {
  start({"Android", 1280, 720, 320});  // the phone profile
  search("e");
  const auto window = controller()->window();
  const auto strip = window->coverFlow();
  ASSERT_TRUE(strip->offsetY && strip->height);
  EXPECT_LE(*strip->offsetY + *strip->height, 720);
  const auto facts = window->details()->exposed("misc");
  ASSERT_TRUE(facts && facts->offsetY && facts->height);
  EXPECT_LE(*facts->offsetY + *facts->height, *strip->offsetY);
}

}  // namespace
}  // namespace ostrel::test
