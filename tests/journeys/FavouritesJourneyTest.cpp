// The favourite lists on the real client against the demo operator, by touch: a list added to the
// favourites column, its one-time tip, its channels chosen in the side bar, its own guide, a new
// name (refused, then taken), the list found again after a restart, and its removal.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "JourneyFixture.h"
#include "app/AppController.h"
#include "data/providers/ProviderMgr.h"
#include "features/favorites/FavoritesController.h"
#include "features/guide/EPGController.h"
#include "features/menu/XmbController.h"
#include "widgets/SideBarWrapper.h"

namespace ostrel::test {
namespace {

constexpr std::string_view kFirstList = "List 1";
constexpr std::string_view kNewName = "Evening";
constexpr std::string_view kTipTitle = "Your favourites";
constexpr std::string_view kTooShort = "Please enter a name for the list.";

class FavouritesJourneyTest : public JourneyFixture {
protected:
  void signIn() {
    startClient();
    signInByForm();
  }

  void openFavourites() {
    tapImageWith("services_icons/favorites");
    run("wait 1");
  }

  void holdText(std::string_view name) {
    const auto at = centreOf(name);
    ASSERT_TRUE(at) << "nothing shows " << name;
    run("hold " + std::to_string(at->first) + " " + std::to_string(at->second));
    run("wait 1");
  }

  // The node of the list that the menu shows in front.
  TreeNodePtr frontNode() {
    const auto window = AppController::getController<XmbController>()->window();
    const auto column = window ? window->activeColumn() : nullptr;
    const auto list = column ? column->currentCarousel() : nullptr;
    return list ? list->dataSource() : nullptr;
  }

  nlohmann::json stored(std::string_view key) {
    std::ifstream file(settingsFile());
    std::stringstream text;
    text << file.rdbuf();
    const auto document = nlohmann::json::parse(text.str(), nullptr, false);
    return document.is_object() && document.contains("demo") ? document["demo"].value(key, nlohmann::json()) : nullptr;
  }

  // The done key belongs to the field that has the keyboard.
  bool doneKeyBound() { return AppController::focusedTextField() != nullptr; }

  std::shared_ptr<FavoritesController> favourites() { return AppController::getController<FavoritesController>(); }
};

// The back key, or the iOS top bar's back button, which raises the back event itself: either closes
// a list's options in front, its channels' level with them, and nothing else; the list stays.
class FavouritesBackJourneyTest : public FavouritesJourneyTest {
protected:
  void backClosesTheOptionsOnly(const Device& device, const std::function<void()>& back) {
    startClient(device);
    signInByForm();
    openFavourites();
    tapText("Add new list");
    run("wait 1");
    ASSERT_TRUE(shows(kFirstList));
    // The column stays on the add-list entry; a tap selects the list, and a long press on it opens
    // its options.
    tapText(kFirstList);
    run("wait 1");
    holdText(kFirstList);
    ASSERT_TRUE(favourites()->sideBar());
    tapText("Change channels");
    run("wait 1");
    ASSERT_TRUE(shows("Ostrel One"));
    const auto menu = AppController::getController<XmbController>()->window();
    ASSERT_TRUE(menu);

    back();
    run("wait 1");
    EXPECT_FALSE(favourites()->sideBar());
    EXPECT_FALSE(shows("Change channels")) << "the options closed";
    EXPECT_FALSE(shows("Ostrel One")) << "and their channels with them";
    for (const auto& overlay : AppController::getOverlayWindows())
      EXPECT_FALSE(std::dynamic_pointer_cast<SideBarWrapper>(overlay)) << "no side bar is left behind";
    EXPECT_EQ(menu->menuLevel(), 1);
    EXPECT_TRUE(shows(kFirstList));
    EXPECT_EQ(stored("favorites").size(), 1u) << "the list stays";
  }
};

TEST_F(FavouritesBackJourneyTest, TheBackKeyClosesTheOptionsOnly) {
  backClosesTheOptionsOnly(tablet(), [this] { EXPECT_TRUE(run("back").value("consumed", false)); });
}

TEST_F(FavouritesBackJourneyTest, TheTopBarsBackClosesTheOptionsOnly) {
  backClosesTheOptionsOnly(phone(), [this] { pressTopBarBack(); });
}

TEST_F(FavouritesJourneyTest, AListIsMadeFilledRenamedFoundAgainAfterARestartAndRemoved) {
  signIn();
  openFavourites();
  tapText("Add new list");  // the selected entry: one tap adds
  run("wait 1");
  ASSERT_TRUE(shows(kFirstList));
  ASSERT_EQ(stored("favorites").size(), 1u);
  EXPECT_EQ(stored("favorites")[0]["id"], 1);
  EXPECT_EQ(frontNode()->totalResults, 2) << "the add-list entry and the new list";

  // An empty list shows its tip. The back key only hides it, so it comes again; a tap outside puts it
  // away for good.
  openEntry(kFirstList);
  EXPECT_TRUE(shows(kTipTitle));
  run("back");
  run("wait 1");
  EXPECT_FALSE(shows(kTipTitle));
  EXPECT_EQ(stored("showFavoritesTooltip"), true);
  openEntry(kFirstList);
  EXPECT_TRUE(shows(kTipTitle));
  run("tap 100 700");
  run("wait 1");
  EXPECT_FALSE(shows(kTipTitle));
  EXPECT_EQ(stored("showFavoritesTooltip"), false);

  // Two channels chosen in the list's side bar.
  holdText(kFirstList);
  ASSERT_TRUE(favourites()->sideBar());
  tapText("Change channels");
  run("wait 1");
  tapText("Ostrel One");
  tapText("Kanał Północ");
  EXPECT_EQ(stored("favorites")[0]["channels"], nlohmann::json({1001, 1002}));
  run("tap 200 700");
  run("wait 1");
  EXPECT_FALSE(favourites()->sideBar());

  // The list opens on its own guide entry and its channels; the guide shows just those two.
  openEntry(kFirstList);
  EXPECT_TRUE(shows("TV-Guide"));
  EXPECT_TRUE(shows("Ostrel One"));
  EXPECT_TRUE(shows("Kanał Północ"));
  EXPECT_FALSE(shows("Télé Lumière"));
  openEntry("TV-Guide");
  run("wait 2");
  const auto guide = AppController::getController<EPGController>()->window();
  ASSERT_TRUE(guide);
  EXPECT_EQ(AppController::getActiveWindow(), guide);
  EXPECT_EQ(guide->gridWidget()->epgGridBars().size(), 2u);
  EXPECT_FALSE(shows("Télé Lumière"));
  run("back");
  run("wait 1");
  run("back");
  run("wait 1");

  // An empty name is refused in the pop-up; a good one is taken, and the done key is let go.
  holdText(kFirstList);
  tapText("Rename list");
  run("wait 1");
  ASSERT_TRUE(shows(std::string(kFirstList) + "|")) << "the field holds the name, with its cursor";
  if (!host().keyboard().visible()) tapText(std::string(kFirstList) + "|");
  run("erase " + std::to_string(kFirstList.size()));
  run("done");
  EXPECT_TRUE(shows(kTooShort));
  run("type " + std::string(kNewName));
  run("done");
  run("wait 1");
  EXPECT_FALSE(AppController::getActivePopUp());
  EXPECT_TRUE(shows(kNewName));
  EXPECT_EQ(stored("favorites")[0]["name"], kNewName);
  EXPECT_FALSE(doneKeyBound());

  // A rename pop-up taken away by a tap outside lets the done key go too.
  holdText(kNewName);
  tapText("Rename list");
  run("wait 1");
  ASSERT_TRUE(AppController::getActivePopUp());
  // Above the keyboard: the first tap puts the keyboard away, the second the pop-up.
  run("tap 100 150");
  run("wait 1");
  run("tap 100 150");
  run("wait 1");
  EXPECT_FALSE(AppController::getActivePopUp());
  EXPECT_FALSE(doneKeyBound());

  // After a restart the session resumes and the list is there, filled from the channel list.
  stopClient();
  startClient();
  run("wait 3");
  EXPECT_FALSE(shows("User name")) << "no sign-in form";
  openFavourites();
  ASSERT_TRUE(shows(kNewName));
  openEntry(kNewName);
  EXPECT_TRUE(shows("Ostrel One"));
  EXPECT_TRUE(shows("Kanał Północ"));
  EXPECT_FALSE(shows(kTipTitle)) << "the tip stays away after a restart";
  run("back");
  run("wait 1");

  holdText(kNewName);
  tapText("Delete list");
  run("wait 1");
  EXPECT_FALSE(shows(kNewName));
  EXPECT_TRUE(stored("favorites").empty());
  EXPECT_EQ(frontNode()->totalResults, 1) << "only the add-list entry is left";
  EXPECT_FALSE(favourites()->sideBar());
}

TEST_F(FavouritesJourneyTest, ListIdsTheLimitAndTheChannelsOfAListNode) {
  signIn();
  auto settings = AppController::settings();
  settings->favorites = {{1, "Morning", {}}, {3, "Night", {}}};
  AppController::saveSettings(settings);
  const auto column = TreeNode::create(nullptr, nlohmann::json{{"service_type", "FAVORITES"}, {"type", "favorites"}});
  column->setCursor(1, 30);
  ASSERT_EQ(column->children.size(), 3u);

  AppController::onEvent<FavoritesListAddEvent>({nullptr, column});
  EXPECT_EQ(stored("favorites")[2]["id"], 4) << "the largest id plus one";
  EXPECT_EQ(stored("favorites")[2]["name"], "List 4");
  while (AppController::settings()->favorites.size() < FavoritesController::kMaxListCount) {
    AppController::onEvent<FavoritesListAddEvent>({nullptr, column});
  }
  EXPECT_FALSE(AppController::getActivePopUp());
  AppController::onEvent<FavoritesListAddEvent>({nullptr, column});
  EXPECT_TRUE(AppController::getActivePopUp()) << "a 21st list is refused";
  EXPECT_EQ(stored("favorites").size(), 20u);
  EXPECT_EQ(column->totalResults, 21) << "the add-list entry and twenty lists";
  run("back");

  // Channels ticked for a list never opened: its guide entry first, then the channels as ticked.
  const auto list = column->children[1];
  favourites()->showOptions(list, nullptr);
  AppController::onEvent<FavoritesAddRemoveEvent>({nullptr, list});
  run("wait 1");
  AppController::onEvent<FavoritesChannelCheckEvent>({1001});
  AppController::onEvent<FavoritesChannelCheckEvent>({1001});
  EXPECT_EQ(list->children.size(), 2u) << "a channel ticked twice is listed once";
  AppController::onEvent<FavoritesChannelUncheckEvent>({1001});
  EXPECT_TRUE(list->children.empty()) << "no guide entry without channels";
  AppController::onEvent<FavoritesChannelCheckEvent>({1005});
  AppController::onEvent<FavoritesChannelCheckEvent>({1002});
  ASSERT_EQ(list->children.size(), 3u);
  EXPECT_EQ(list->children[0]->meta().text("type"), "system::favorites::epg");
  EXPECT_EQ(FavoritesController::getChannelView(list), (std::vector<Id>{1005, 1002}));
  run("back");

  // Opening rebuilds it in channel order, without a stored id that the channel list lacks; the
  // action waiting for the channels runs once, however often they are handed over afterwards.
  AppController::settings()->favorites[0].channels.push_back(99999);
  int opened = 0;
  favourites()->fillDataSource(list, [&opened] { ++opened; });
  run("wait 1");
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(FavoritesController::getChannelView(list), (std::vector<Id>{1002, 1005}));
  auto& channels = ProviderMgr::current()->channelList();
  channels.setActiveListener(favourites().get());
  channels.refresh();
  run("wait 1");
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(AppController::settings()->favorites[0].channels, (std::vector<Id>{1005, 1002, 99999}))
      << "the lost id stays stored";
}

TEST_F(FavouritesJourneyTest, AListFilledAfterTheServiceChangedOpensOnlyInItsOwnColumn) {
  signIn();
  auto settings = AppController::settings();
  settings->favorites = {{1, "Morning", {1001}}};
  AppController::saveSettings(settings);
  // A new run has not fetched the channel list yet: the list waits for it before it opens.
  stopClient();
  startClient();
  run("wait 3");
  openFavourites();
  const auto window = AppController::getController<XmbController>()->window();
  const auto row = window->horizontalCarousel();
  const int favouritesIndex = row->selectedItemIndex;
  const auto column = window->activeColumn()->currentCarousel();
  const auto entry = column->itemAt(2);
  ASSERT_TRUE(entry && entry->onClickCallback);

  entry->onClickCallback(*entry);
  row->moveToItem(1, CarouselBase::Motion::Immediate);
  run("wait 2");
  EXPECT_EQ(column->dataSource()->children[1]->children.size(), 2u) << "the list was filled";
  EXPECT_EQ(window->menuLevel(), 1) << "but not opened over the TV column";

  row->moveToItem(favouritesIndex, CarouselBase::Motion::Immediate);
  run("wait 1");
  entry->onClickCallback(*entry);
  run("wait 1");
  EXPECT_EQ(window->menuLevel(), 2) << "filled already, it opens at once";
}

}  // namespace
}  // namespace ostrel::test
