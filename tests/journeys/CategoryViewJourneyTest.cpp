// The category views of the main menu against the demo operator: a view of sub-categories with the
// picture of the selected one and the first covers of a leaf, a cover that opens the catalogue on
// it, and the way back to the menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "JourneyFixture.h"
#include "app/AppController.h"
#include "engine/Align.h"
#include "features/menu/XmbController.h"
#include "features/vod/VodController.h"
#include "ui/Effects.h"

namespace ostrel::test {
namespace {

class CategoryViewJourneyTest : public JourneyFixture {
protected:
  // Signs in on the login screen and goes to the films service of the menu.
  void openFilms(const Device& device = tablet()) { openService(device, {455}, "VOD"); }
  // Taps the service icons of the row at these places, one after the other.
  void openService(const Device& device, std::vector<int> iconsX, std::string_view serviceType) {
    startClient(device);
    for (const auto* line : {"wait 2", "tap 640 320", "type demo", "tap 640 390", "type demo", "done"}) run(line);
    run("tap 640 525");
    run("wait 3");
    EXPECT_FALSE(AppController::keyboardVisible()) << "the keyboard goes with the form, so back is the menu's";
    menu = AppController::getController<XmbController>();
    ASSERT_TRUE(menu && menu->window());
    for (const int x : iconsX) {
      run("tap " + std::to_string(x) + " 229");
      run("wait 2");
    }
    films = menu->window()->selectedService();
    ASSERT_EQ(films->meta().text("service_type"), serviceType);
  }

  TreeNodePtr child(const TreeNodePtr& node, std::string_view name) {
    for (const auto& entry : node->children) {
      if (entry && entry->meta().text("name") == name) return entry;
    }
    return nullptr;
  }

  std::shared_ptr<XmbController> menu;
  TreeNodePtr films;
};

TEST_F(CategoryViewJourneyTest, AViewOfSubCategoriesShowsTheirPictureAndCoversAndACoverOpensTheCatalogueThere) {
  openFilms();
  const auto action = child(films, "Action and adventure");
  ASSERT_TRUE(action);
  openEntry("Action and adventure");
  run("wait 1");
  EXPECT_EQ(menu->window()->categoryLevel(), 1);
  EXPECT_TRUE(shows("Heists"));
  EXPECT_TRUE(shows("Journeys"));
  EXPECT_FALSE(shows("Drama")) << "the menu's own view has faded out";
  EXPECT_TRUE(shows("Action and adventure")) << "the top bar names the category";

  const auto heists = child(action, "Heists");
  ASSERT_TRUE(heists);
  const auto& views = menu->window()->categoryViews()->categoryViews();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0]->sidePictureLocation(), heists->meta().text("cover_url"));
  // The row fetches the covers of the leaf's five films; they show as they arrive.
  const auto row = views[0]->coverFlow();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->dataSource(), heists);
  EXPECT_EQ(row->currentId(), heists->getId());

  // The third cover of the row opens the catalogue on Heists, landing on its third film.
  const auto covers = coverRow();
  ASSERT_EQ(covers.size(), 5u) << "the row shows the leaf's five films";
  run("tap " + std::to_string(covers[2].first) + " " + std::to_string(covers[2].second));
  run("wait 2");
  const auto vod = AppController::getController<VodController>();
  ASSERT_TRUE(vod->window());
  EXPECT_EQ(AppController::getActiveWindow(), vod->window());
  EXPECT_EQ(vod->window()->coverFlow()->selectedItemIndex, 3);
  EXPECT_TRUE(shows(*heists->children[2]->meta().text("name")));

  // Back leaves the catalogue, then closes the view, then the menu shows its own view again.
  run("back");
  run("wait 1");
  EXPECT_EQ(AppController::getActiveWindow(), menu->window());
  EXPECT_TRUE(shows("Heists"));
  EXPECT_TRUE(shows("Action and adventure")) << "the top bar names the view on top again";
  EXPECT_FALSE(shows("Films"));
  run("back");
  run("wait 1");
  EXPECT_EQ(menu->window()->categoryLevel(), 0);
  EXPECT_TRUE(shows("Drama"));
  EXPECT_FALSE(shows("Heists"));

  // Views open again after the last one has closed, and a second level closes back to the first.
  openEntry("Action and adventure");
  run("wait 1");
  ASSERT_EQ(menu->window()->categoryLevel(), 1);
  // A tap on Heists opens the catalogue, since it holds films; no demo category is deep enough for a
  // view of a view by touch, so the menu is asked for one.
  menu->pushCategoryView(heists);
  run("wait 2");
  EXPECT_EQ(menu->window()->categoryLevel(), 2);
  run("back");
  run("wait 1");
  EXPECT_EQ(menu->window()->categoryLevel(), 1);
  EXPECT_TRUE(shows("Journeys"));
  run("back");
  run("wait 1");
  openEntry("Drama");
  run("wait 1");
  EXPECT_EQ(menu->window()->categoryLevel(), 1);
  EXPECT_TRUE(shows("Family"));
}

TEST_F(CategoryViewJourneyTest, AStationTappedInItsViewPlaysAndShowsItsCoverAndNameUntilBack) {
  openService(tablet(), {887}, "Internet radio");
  const auto music = child(films, "Music");
  ASSERT_TRUE(music);
  openEntry("Music");
  run("wait 1");
  const auto& shown = menu->window()->categoryViews()->categoryViews().at(0);
  menu->setRadioInfo({std::nullopt, std::string("Nameless FM")});
  EXPECT_NE(shown->radioName()->text(), "Nameless FM") << "a station without a picture is not shown";
  run("host");
  tapText("Radio Fala");
  run("wait 1");
  const auto calls = run("host");
  bool played = false;
  for (const auto& call : calls["calls"]) played = played || call[0] == "playRadioFromUrl";
  EXPECT_TRUE(played) << calls.dump();
  const auto station = child(music, "Radio Fala");
  const auto& view = menu->window()->categoryViews()->categoryViews().at(0);
  EXPECT_EQ(view->sidePictureLocation(), station->meta().text("cover_url"));
  ASSERT_TRUE(view->radioName());
  EXPECT_EQ(view->radioName()->text(), "Radio Fala");
  // The station's square logo keeps its shape inside the poster-shaped frame, the name right under it.
  const auto cover = *station->meta().text("cover_url");
  bool drawn = false;
  const auto drawing = run("view");
  for (const auto& item : drawing["items"]) {
    if (item.value("image", "") != cover) continue;
    drawn = true;
    const auto& frame = *view->sidePicture();
    EXPECT_NEAR(item["w"].get<double>(), item["h"].get<double>(), 0.01);
    EXPECT_LE(item["h"].get<double>(), *frame.height);
    EXPECT_NEAR(*view->radioName()->offsetY, item["y"].get<double>() + item["h"].get<double>(), 0.5)
        << "the name sits right under the picture";
  }
  EXPECT_TRUE(drawn) << "the station's cover is not drawn";

  // Moving on keeps the station's cover; back stops the station and closes the view.
  tapText("Chanson Douce");
  run("wait 1");
  EXPECT_EQ(view->sidePictureLocation(), station->meta().text("cover_url"));
  run("back");
  run("wait 1");
  EXPECT_FALSE(menu->getRadioOptions());
  EXPECT_EQ(menu->window()->categoryLevel(), 0);
}

// A station behind the PIN shows as playing only once it plays: not while its PIN is asked for, and
// not after the PIN was cancelled.
TEST_F(CategoryViewJourneyTest, AStationBehindThePinShowsOnlyOnceThePinLetsItPlay) {
  openService(tablet(), {887}, "Internet radio");
  const auto talk = child(films, "Talk and news");
  ASSERT_TRUE(talk);
  openEntry("Talk and news");
  run("wait 1");
  const auto station = child(talk, "Velvet Night FM");
  ASSERT_TRUE(station);
  const auto& view = menu->window()->categoryViews()->categoryViews().at(0);
  ASSERT_TRUE(view->radioName());
  const auto played = [this] {
    const auto calls = run("host");
    int count = 0;
    for (const auto& call : calls["calls"]) count += call[0] == "playRadioFromUrl";
    return count;
  };
  played();
  openEntry("Velvet Night FM");
  ASSERT_TRUE(AppController::getActivePopUp()) << "the station asks for the PIN";
  EXPECT_EQ(played(), 0);
  EXPECT_FALSE(menu->getRadioOptions()) << "nothing plays yet";
  EXPECT_NE(view->radioName()->text(), "Velvet Night FM");

  tapText("Cancel");
  run("wait 1");
  ASSERT_FALSE(AppController::getActivePopUp());
  EXPECT_EQ(played(), 0);
  EXPECT_FALSE(menu->getRadioOptions()) << "a cancelled PIN leaves no station behind";
  EXPECT_NE(view->radioName()->text(), "Velvet Night FM");

  tapText("Velvet Night FM");
  run("wait 1");
  ASSERT_TRUE(AppController::getActivePopUp());
  run("type " + std::string(OSTREL_DEFAULT_PIN));
  run("done");
  run("wait 1");
  EXPECT_EQ(played(), 1);
  ASSERT_TRUE(menu->getRadioOptions());
  EXPECT_EQ(view->radioName()->text(), "Velvet Night FM");
  EXPECT_EQ(view->sidePictureLocation(), station->meta().text("cover_url"));
}

// Back on a station's PIN dialog stops the station playing, and from then on nothing names it: not
// the view shown, nor a view below that fades back in; each shows its entry's own picture again.
TEST_F(CategoryViewJourneyTest, ABackThatStopsTheStationLeavesNoViewNamingIt) {
  openService(tablet(), {887}, "Internet radio");
  const auto talk = child(films, "Talk and news");
  const auto music = child(films, "Music");
  ASSERT_TRUE(talk && music);
  menu->pushCategoryView(talk);
  run("wait 2");
  const auto view = menu->window()->categoryViews()->categoryViews().at(0);
  ASSERT_TRUE(view->radioName());
  const auto harbour = *child(talk, "Harbour Talk")->meta().text("cover_url");
  const auto namesOfHarbour = [this] {
    const auto drawn = texts();
    return std::count(drawn.begin(), drawn.end(), "Harbour Talk");
  };

  // A station playing under a second view: back closes that view and stops the station, and the
  // view below comes back with only its entry naming the station.
  openEntry("Harbour Talk");
  ASSERT_EQ(view->radioName()->text(), "Harbour Talk");
  ASSERT_EQ(namesOfHarbour(), 2);
  menu->pushCategoryView(music);
  run("wait 2");
  run("back");
  run("wait 2");
  ASSERT_EQ(menu->window()->categoryLevel(), 1);
  EXPECT_FALSE(menu->getRadioOptions());
  EXPECT_EQ(view->radioName()->text(), "");
  EXPECT_EQ(namesOfHarbour(), 1) << "the stopped station is still named under its cover";

  // Back on the PIN dialog of another station stops the one playing.
  openEntry("Harbour Talk");
  ASSERT_TRUE(menu->getRadioOptions());
  ASSERT_EQ(view->sidePictureLocation(), harbour);
  tapText("Velvet Night FM");
  run("wait 1");
  tapText("Velvet Night FM");
  run("wait 1");
  ASSERT_TRUE(AppController::getActivePopUp()) << "the station asks for the PIN";
  hostCalls("stopRadio");
  // The first press puts the PIN's keyboard away, the second closes the dialog.
  run("back");
  run("back");
  run("wait 1");
  EXPECT_FALSE(AppController::getActivePopUp());
  EXPECT_EQ(hostCalls("stopRadio").size(), 1u);
  EXPECT_FALSE(menu->getRadioOptions());
  EXPECT_EQ(view->radioName()->text(), "") << "the stopped station is still named";
  EXPECT_FALSE(shows("Harbour Talk"));
  EXPECT_EQ(view->sidePictureLocation(), child(talk, "Velvet Night FM")->meta().text("cover_url"))
      << "the selected entry's own picture shows again";
}

// Closing a view ends its transition like any other, so that the next view opens and closes too.
TEST_F(CategoryViewJourneyTest, AfterAViewClosesTheNextOneOpensAndClosesAgain) {
  openFilms();
  for (const char* name : {"Action and adventure", "Drama"}) {
    SCOPED_TRACE(name);
    openEntry(name);
    run("wait 1");
    EXPECT_EQ(menu->window()->categoryLevel(), 1);
    run("back");
    run("wait 2");
    EXPECT_EQ(menu->window()->categoryLevel(), 0);
    EXPECT_FALSE(Effects::animating());
  }
}

// The menu goes while a view still fades in (the host signs in again): its fade goes with it, and
// the new menu opens views as the old one did.
TEST_F(CategoryViewJourneyTest, AMenuThatGoesMidFadeLeavesNoTransitionBehind) {
  openFilms();
  tapToOpen("Drama");
  run("step 0.1");
  run(R"(call authenticateUser ["demo","demo"])");
  run("wait 3");
  EXPECT_FALSE(Effects::animating());
  // The sign-in starts a run of its own, on a menu of its own.
  const auto next = AppController::getController<XmbController>();
  ASSERT_TRUE(next->window());
  EXPECT_EQ(AppController::getActiveWindow(), next->window());
  EXPECT_EQ(next->window()->categoryLevel(), 0);
}

TEST_F(CategoryViewJourneyTest, ASubLevelShowsOnceTheListBelowHasMadeRoomAndBackPutsItAway) {
  openService(tablet(), {1175}, "SETTINGS");
  const auto list = menu->window()->activeColumn()->currentCarousel();
  ASSERT_TRUE(list);
  const auto& entries = films->children;
  ASSERT_FALSE(entries.empty());
  const auto last = *entries.back()->meta().text("name");
  const auto more = TreeNode::create(
      nullptr, nlohmann::json{{"name", "More"},
                              {"type", "system::npvr_settings"},
                              {"children", nlohmann::json::array({{{"type", "system::settings"}, {"name", "Deep"}}})}});
  menu->window()->pushSublevel(list, more);
  run("step 0.1");
  EXPECT_FALSE(shows("Deep")) << "the new level waits for the slide";
  run("wait 1");
  EXPECT_TRUE(shows("Deep"));
  EXPECT_FALSE(shows(last)) << "the list below is inactive, its labels hidden";
  run("back");
  run("wait 1");
  EXPECT_EQ(menu->window()->menuLevel(), 1);
  EXPECT_FALSE(shows("Deep"));
  EXPECT_TRUE(shows(last));
}

TEST_F(CategoryViewJourneyTest, BackDuringTheFadeClosesNothing) {
  openFilms();
  tapToOpen("Drama");
  run("step 0.2");
  EXPECT_TRUE(run("back")["consumed"].get<bool>());
  run("wait 1");
  EXPECT_EQ(menu->window()->categoryLevel(), 1);
  EXPECT_TRUE(shows("Family"));
}

}  // namespace

// The name of the station playing stands centred under its cover, whole, on each screen.
class RadioNameLookJourneyTest : public JourneyFixture, public ::testing::WithParamInterface<NamedDevice> {};

TEST_P(RadioNameLookJourneyTest, TheStationsNameIsCentredUnderItsCover) {
  constexpr double kRounding = 1.5;  // pixels
  const auto& screen = GetParam();
  openServiceOn(screen, "services_icons/internet-radio");
  const auto menu = AppController::getController<XmbController>();
  ASSERT_TRUE(menu && menu->window());
  openEntry("Music");
  run("wait 1");
  ASSERT_EQ(menu->window()->categoryLevel(), 1) << "the station categories open in a view";
  openEntry("Radio Fala");
  ASSERT_TRUE(menu->getRadioOptions());
  const auto cover = *menu->getRadioOptions()->cover;
  const auto view = menu->window()->categoryViews()->categoryViews().at(0);
  EXPECT_FALSE(view->radioName()->textBox()->overflows()) << "the name is cut off";
  const auto drawing = run("view");
  std::optional<nlohmann::json> picture;
  for (const auto& item : drawing["items"]) {
    if (item.value("image", "") == cover) picture = item;
  }
  ASSERT_TRUE(picture) << "the station's cover is not drawn";
  const double pictureFoot = (*picture)["y"].get<double>() + (*picture)["h"].get<double>();
  const double pictureCentre = (*picture)["x"].get<double>() + (*picture)["w"].get<double>() / 2;
  bool named = false;
  for (const auto& item : drawing["items"]) {
    if (item.value("text", "") != "Radio Fala" || item["y"].get<double>() < pictureFoot - kRounding) continue;
    named = true;
    // The box is drawn whole; its text stands in its middle when the box centres it.
    EXPECT_NEAR(item["x"].get<double>() + item["w"].get<double>() / 2, pictureCentre, kRounding)
        << "the name's box is not centred under the cover";
    EXPECT_EQ(view->radioName()->textBox()->alignX(), AlignX::Center) << "the name stands to one side of its box";
  }
  EXPECT_TRUE(named) << "no name under the cover";
  shoot("radio-name-" + std::string(screen.name) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Screens, RadioNameLookJourneyTest, ::testing::ValuesIn(kFiveScreens), screenName);

}  // namespace ostrel::test
