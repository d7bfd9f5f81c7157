// The parental block lists on the real client against the demo operator, by touch: the PIN before
// either list opens, a category from the second page of the catalogue blocked and then asking for
// the PIN before it opens, and a blocked channel asking for it before it plays, after a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "JourneyFixture.h"
#include "app/AppController.h"
#include "features/favorites/BlockListController.h"
#include "features/menu/XmbController.h"
#include "features/vod/VodController.h"
#include "helpers/Gettext.h"
#include "widgets/SideBarWrapper.h"

namespace ostrel::test {
namespace {

constexpr std::string_view kPinTitle = "Enter your PIN";
constexpr std::string_view kPin = "4826";
// The fourteenth category of the films service: on the second page of its items.
constexpr std::string_view kFourteenth = "Mysteries";
constexpr std::string_view kChannel = "Kanał Północ";

class BlockListJourneyTest : public JourneyFixture {
protected:
  // Signs in on the login screen; the menu opens on the TV service.
  void signIn() {
    startClient();
    signInByForm();
  }

  void enterPin() {
    ASSERT_TRUE(shows(kPinTitle));
    // A tap on the empty field, which shows only its cursor, brings the keyboard up.
    if (!host().keyboard().visible()) tapText("|");
    run("type " + std::string(kPin));
    // The field lets the keyboard go once it holds a whole PIN; then the dialog's button confirms.
    if (host().keyboard().visible()) {
      run("done");
    } else {
      tapText(gettext("ok"));
    }
    run("wait 2");
  }

  // Drags the list under x upwards until `name` shows, a page at a time.
  void dragUntilShown(double x, std::string_view name) {
    for (int i = 0; i < 4 && !shows(name); ++i) {
      run("drag " + std::to_string(x) + " 700 " + std::to_string(x) + " 300");
      run("wait 1");
    }
    ASSERT_TRUE(shows(name)) << name << " never came into view";
  }

  nlohmann::json stored(std::string_view key) {
    std::ifstream file(settingsFile());
    std::stringstream text;
    text << file.rdbuf();
    const auto document = nlohmann::json::parse(text.str(), nullptr, false);
    return document.is_object() && document.contains("demo") ? document["demo"].value(key, nlohmann::json()) : nullptr;
  }

  std::vector<nlohmann::json> played() {
    std::vector<nlohmann::json> out;
    const auto answer = run("host");
    for (const auto& call : answer["calls"]) {
      if (call[0] == "playVideo") out.push_back(call);
    }
    return out;
  }
};

// The back key, or the iOS top bar's back button, which raises the back event itself: either closes
// the list in front and nothing else, so that the menu stays on the parental column.
class BlockListBackJourneyTest : public BlockListJourneyTest {
protected:
  void backClosesTheListOnly(const Device& device, const std::function<void()>& back) {
    startClient(device);
    signInByForm();
    tapImageWith("parental-control");
    run("wait 1");
    openEntry("Change channels");
    enterPin();
    ASSERT_TRUE(shows(kChannel));
    const auto menu = AppController::getController<XmbController>()->window();
    ASSERT_TRUE(menu);
    const auto column = menu->activeColumn();

    back();
    run("wait 1");
    EXPECT_FALSE(AppController::getController<BlockListController>()->sideBar());
    EXPECT_FALSE(shows(kChannel)) << "the list closed";
    for (const auto& overlay : AppController::getOverlayWindows())
      EXPECT_FALSE(std::dynamic_pointer_cast<SideBarWrapper>(overlay)) << "no side bar is left behind";
    EXPECT_EQ(AppController::getActiveWindow(), menu);
    EXPECT_EQ(menu->activeColumn(), column);
    EXPECT_EQ(menu->menuLevel(), 1);
    EXPECT_TRUE(shows("Change channels")) << "the parental column still shows";
  }
};

TEST_F(BlockListBackJourneyTest, TheBackKeyClosesTheListOnly) {
  backClosesTheListOnly(tablet(), [this] { EXPECT_TRUE(run("back").value("consumed", false)); });
}

TEST_F(BlockListBackJourneyTest, TheTopBarsBackClosesTheListOnly) {
  backClosesTheListOnly(phone(), [this] { pressTopBarBack(); });
}

TEST_F(BlockListJourneyTest, TheFourteenthCategoryIsOfferedBlockedAndThenAsksForThePinBeforeItOpens) {
  signIn();
  tapImageWith("parental-control");
  run("wait 1");
  openEntry("Change categories");
  EXPECT_FALSE(AppController::getController<BlockListController>()->sideBar()) << "nothing opens before the PIN";
  enterPin();
  ASSERT_TRUE(AppController::getController<BlockListController>()->sideBar());
  EXPECT_TRUE(shows("Action and adventure"));
  EXPECT_FALSE(shows("Search")) << "the menu's search entry is no category";

  // The second page of the service's categories follows the first in the same list.
  dragUntilShown(1100, kFourteenth);
  tapText(kFourteenth);
  const auto blocked = stored("blockedCategories");
  ASSERT_EQ(blocked.size(), 1u) << blocked.dump();
  // A second tap takes the tick away again; a third puts it back, stored once.
  tapText(kFourteenth);
  EXPECT_TRUE(stored("blockedCategories").empty());
  tapText(kFourteenth);
  EXPECT_EQ(stored("blockedCategories"), blocked);

  // A tap outside closes the list. In the next run the category asks for the PIN before the
  // catalogue opens.
  run("tap 200 700");
  run("wait 1");
  EXPECT_FALSE(AppController::getController<BlockListController>()->sideBar());
  stopClient();
  startClient();
  run("wait 3");
  tapImageWith("services_icons/movies");
  run("wait 2");
  dragUntilShown(300, kFourteenth);
  openEntry(kFourteenth);
  const auto vod = AppController::getController<VodController>();
  EXPECT_FALSE(vod->window() && AppController::getActiveWindow() == vod->window());
  enterPin();
  ASSERT_TRUE(vod->window());
  EXPECT_EQ(AppController::getActiveWindow(), vod->window()) << "the right PIN opens the category";
}

TEST_F(BlockListJourneyTest, ABlockedChannelAsksForThePinBeforeItPlaysEvenAfterARestart) {
  signIn();
  tapImageWith("parental-control");
  run("wait 1");
  openEntry("Change channels");
  enterPin();
  ASSERT_TRUE(shows("Ostrel One")) << "the channels in channel-number order";
  tapText(kChannel);
  ASSERT_EQ(stored("blockedChannels").size(), 1u);
  run("back");
  EXPECT_FALSE(AppController::getController<BlockListController>()->sideBar()) << "back closes the list";

  // The stored session resumes on the TV service; the blocked channel asks first, the others do not.
  stopClient();
  startClient();
  run("wait 3");
  EXPECT_FALSE(shows("User name")) << "no sign-in form after a restart";
  run("host");
  openEntry(kChannel);
  EXPECT_TRUE(played().empty());
  enterPin();
  EXPECT_EQ(played().size(), 1u) << "the right PIN plays it";
  openEntry("Télé Lumière");
  EXPECT_EQ(played().size(), 1u) << "an open channel plays at once";
}

}  // namespace
}  // namespace ostrel::test
