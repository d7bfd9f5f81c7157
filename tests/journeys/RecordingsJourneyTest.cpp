// Network recordings on the real client against the demo operator, by touches: a programme
// recorded from the guide shows its badge and turns up in the recordings column, moves to a folder
// and goes again; a move answered late leaves the folder's list only if the user is still in it; a
// series and a keyword fill folders of their own; a full recording space shows the operator's
// refusal; a completed recording plays on the host.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "JourneyFixture.h"
#include "ZoneGuard.h"
#include "app/AppController.h"
#include "data/providers/ProviderMgr.h"
#include "features/guide/EPGController.h"
#include "features/menu/XmbController.h"
#include "features/recordings/NpvrController.h"
#include "helpers/Gettext.h"
#include "widgets/PopUpWindow.h"

namespace ostrel::test {
namespace {

class RecordingsJourneyTest : public JourneyFixture {
protected:
  explicit RecordingsJourneyTest(std::int64_t quotaSeconds = demo::Recordings::defaultQuotaSeconds)
      : JourneyFixture(40, kJourneyNow, 2, quotaSeconds) {}

  // Signs in on the login screen and waits for the menu.
  void signIn() {
    startClient();
    signInByForm();
    menu = AppController::getController<XmbController>();
    ASSERT_TRUE(menu && menu->window());
  }

  void tapAt(double x, double y) { run("tap " + std::to_string(x) + " " + std::to_string(y)); }
  // Selects a service of the row by its icon, bringing it into view first.
  void tapService(std::string_view stem) {
    const std::string icons = "/services_icons/";
    for (int attempt = 0; attempt < 8; ++attempt) {
      std::optional<std::pair<double, double>> wanted;
      std::optional<std::pair<double, double>> leftmost;
      const auto view = run("view");
      for (const auto& item : view["items"]) {
        const auto image = item.value("image", "");
        if (image.find(icons) == std::string::npos) continue;
        const double x = item["x"].get<double>() + item["w"].get<double>() / 2;
        const double y = item["y"].get<double>() + item["h"].get<double>() / 2;
        if (x < 0 || x > 1280) continue;
        const auto name = image.substr(image.find(icons) + icons.size());
        if (name == std::string(stem) + ".png" || name == std::string(stem) + "-focus.png") wanted = {x, y};
        if (!leftmost || x < leftmost->first) leftmost = {x, y};
      }
      const auto target = wanted ? wanted : leftmost;
      ASSERT_TRUE(target) << "the row shows no icon";
      tapAt(target->first, target->second);
      run("wait 2");
      if (wanted) return;
    }
    FAIL() << "no icon " << stem;
  }
  void tapAndWait(std::string_view text, const char* wait = "wait 1") {
    tapText(text);
    run(wait);
  }
  // Long press on an entry of a menu list, selecting it first.
  void holdEntry(std::string_view text) {
    tapText(text);
    run("wait 1");
    const auto at = centreOf(text);
    ASSERT_TRUE(at) << text;
    run("hold " + std::to_string(at->first) + " " + std::to_string(at->second));
    run("wait 1");
  }
  // Taps the first field of the open pop-up, which brings the keyboard up for it.
  void tapPopUpField() {
    const auto popUp = std::dynamic_pointer_cast<PopUpWindow>(AppController::popUps().activePopUpWindow());
    ASSERT_TRUE(popUp && !popUp->getInputFields().empty());
    const auto& field = *popUp->getInputFields().front();
    const auto corner = field.rootProp()->worldLocation();
    tapAt(corner.x + field.width.value_or(0) / 2, corner.y + field.height.value_or(0) / 2);
    run("wait 0.2");
  }

  // Types into the field of the open pop-up and confirms it.
  void answerPopUp(std::string_view text) {
    ASSERT_NO_FATAL_FAILURE(tapPopUpField());
    run("erase 40");
    if (!text.empty()) run("type " + std::string(text));
    tapAndWait(gettext("ok"));
  }

  std::shared_ptr<EPGWindow> guide() { return AppController::getController<EPGController>()->window(); }

  // The first programme on screen that may be recorded, whole and starting from `startsFrom` (by
  // default ten minutes ahead), that `accept` takes.
  std::shared_ptr<EPGEventCell> recordableCell(const std::function<bool(const Record&)>& accept,
                                               double startsFrom = kJourneyNow + 600) {
    const auto grid = guide()->gridWidget();
    const double left = grid->rootProp()->worldLocation().x;
    const double top = grid->rootProp()->worldLocation().y;
    for (int position = grid->firstIndex; position <= grid->lastIndex; ++position) {
      for (const auto& cell : grid->row(position)->cells()) {
        const auto& event = cell->event();
        const auto box = cell->rootProp()->worldBounds();
        if (!event || event->npvrData || box.x0 < left || box.x1 > 1200 || box.y0 < top || box.y1 > 780) continue;
        if (box.x1 - box.x0 < 60 || event->startAt < startsFrom) continue;
        if (!event->record().boolean("recordable").value_or(false) || !accept(event->record())) continue;
        return cell;
      }
    }
    return nullptr;
  }
  // A tap selects the programme, the next opens its side bar.
  void openSideBarOf(const EPGEventCell& cell) {
    const auto box = cell.rootProp()->worldBounds();
    const double x = (box.x0 + box.x1) / 2;
    const double y = (box.y0 + box.y1) / 2;
    tapAt(x, y);
    run("wait 1");
    tapAt(x, y);
    run("wait 1");
  }
  void openGuideFromTheMenu() {
    tapService("tv");
    openEntry("TV-Guide");
    run("wait 2");
    ASSERT_TRUE(guide());
    ASSERT_EQ(AppController::getActiveWindow(), guide());
  }

  // The entry of the recordings column named `name`, as the client received it.
  TreeNodePtr columnEntry(std::string_view name) {
    const auto service = menu->window()->selectedService();
    if (!service) return nullptr;
    for (const auto& entry : service->children) {
      if (entry && entry->meta().text("name") == name) return entry;
    }
    return nullptr;
  }

  int countOf(std::string_view text) {
    const auto all = texts();
    return static_cast<int>(std::count(all.begin(), all.end(), text));
  }

  std::string startHeldMove(OperatorLink& link);

  std::shared_ptr<XmbController> menu;
};

TEST_F(RecordingsJourneyTest, AProgrammeRecordedFromTheGuideIsMovedToAFolderAndDeletedAgain) {
  ASSERT_NO_FATAL_FAILURE(signIn());
  ASSERT_NO_FATAL_FAILURE(openGuideFromTheMenu());
  const auto cell = recordableCell([](const Record&) { return true; });
  ASSERT_TRUE(cell) << "the guide shows a programme that can be recorded";
  const auto title = cell->event()->record().text("title").value_or("");
  openSideBarOf(*cell);
  tapAndWait("Record", "wait 2");
  ASSERT_TRUE(cell->npvrStateIcon()) << "the programme shows its recording badge";
  EXPECT_EQ(cell->npvrStateIcon()->stateName(), "scheduled");

  run("back");
  run("wait 1");
  tapService("npvr");
  EXPECT_TRUE(shows("2 recordings")) << "the count is written once";
  EXPECT_TRUE(shows("Recording space used"));
  openEntry("Scheduled");
  ASSERT_TRUE(shows(title)) << "the recording is listed by its title";

  // Move it into the demo's own folder; however often the button is tapped, one folder level opens.
  openEntry(title);
  tapAndWait("Move to folder");
  tapAndWait("Move to folder");
  EXPECT_EQ(countOf("No folder"), 1);
  tapAndWait("Kept for later");
  EXPECT_FALSE(shows("Move to folder")) << "the side bar closed";
  EXPECT_EQ(menu->window()->menuLevel(), 1) << "the scheduled recordings' list was left";
  run("wait 1");
  openEntry("Kept for later");
  EXPECT_TRUE(shows(title)) << "the folder holds the recording now";

  // Delete it from there; the guide's badge goes with it.
  openEntry(title);
  tapAndWait("Delete", "wait 2");
  EXPECT_EQ(menu->window()->menuLevel(), 1);
  EXPECT_TRUE(shows("1 recording")) << "the folder is back to the demo's one recording";
  tapService("tv");
  openEntry("TV-Guide");
  run("wait 2");
  EXPECT_FALSE(cell->event() && cell->event()->npvrData);
  EXPECT_FALSE(cell->npvrStateIcon() && cell->npvrStateIcon()->isAttached()) << "the badge went";
}

TEST_F(RecordingsJourneyTest, ACompletedRecordingPlaysOnTheHostAndOneOfABlockedChannelAsksForThePinFirst) {
  ASSERT_NO_FATAL_FAILURE(signIn());
  tapService("npvr");
  openEntry("Completed");
  const auto list = menu->window()->activeColumn()->currentCarousel();
  ASSERT_TRUE(list && list->itemAt(1));
  const auto recording = list->itemAt(1)->dataSource->meta();
  // The demo's one completed recording, listed by the programme's title alone.
  const std::string title = "Harbour Lights";
  ASSERT_TRUE(shows(title));
  run("host");
  openEntry(title);
  tapAndWait("Play recording");
  EXPECT_EQ(hostCalls("playVideo").size(), 1u);

  auto settings = AppController::settings();
  settings->blockedChannels = {*recording.id("channel_id")};
  AppController::saveSettings(settings);
  openEntry(title);
  tapAndWait("Play recording");
  EXPECT_TRUE(shows("Enter your PIN"));
  EXPECT_TRUE(hostCalls("playVideo").empty()) << "nothing plays before the PIN";
  answerPopUp(OSTREL_DEFAULT_PIN);
  EXPECT_EQ(hostCalls("playVideo").size(), 1u);
}

TEST_F(RecordingsJourneyTest, ASeriesAndAKeywordEachFillAFolderOfTheirOwn) {
  ASSERT_NO_FATAL_FAILURE(signIn());
  ASSERT_NO_FATAL_FAILURE(openGuideFromTheMenu());
  const auto episode =
      recordableCell([](const Record& programme) { return programme.text("series_uuid").has_value(); });
  ASSERT_TRUE(episode) << "the guide shows an episode of a series";
  openSideBarOf(*episode);
  tapAndWait("Record series");
  ASSERT_TRUE(shows("Folder name"));
  answerPopUp("My series & more?");
  run("wait 2");
  EXPECT_TRUE(episode->npvrStateIcon()) << "the episode shows its badge";
  run("back");
  run("wait 1");

  // The name arrives whole, blanks and signs and all.
  tapService("npvr");
  const auto folder = columnEntry("My series & more?");
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->meta().text("npvr_folder_type"), "series");
  EXPECT_GT(folder->totalResults.value_or(0), 0);

  // The keyword form, on a long press of a folder: a keyword on all channels.
  holdEntry("Completed");
  tapAndWait("Record by keyword");
  tapAndWait("Record by keyword");
  const auto recordings = AppController::getController<NpvrController>();
  ASSERT_TRUE(recordings->sideBar());
  EXPECT_EQ(recordings->sideBar()->levelsCount(), 2u) << "the form opens once";
  tapAndWait("Channel");
  EXPECT_TRUE(shows("(all)"));
  tapAndWait("(all)");
  EXPECT_EQ(countOf("(all)"), 1) << "the channel list closed and the channel entry names the choice";
  tapAndWait("Keyword");
  answerPopUp("ne");
  EXPECT_TRUE(shows("The keyword is too short.")) << "two letters are refused and the pop-up stays";
  answerPopUp("news");
  tapAndWait("Save", "wait 2");
  EXPECT_FALSE(shows("Save")) << "the side bar closed";
  const auto keyword = columnEntry("news");
  ASSERT_TRUE(keyword) << "the folder is named after the keyword";
  EXPECT_EQ(keyword->meta().text("npvr_folder_type"), "keyword");
  EXPECT_EQ(keyword->meta().record("embedded").record("npvr_schedule").id("channel_id"), Id(0))
      << "a keyword on all channels names no channel";
}

TEST_F(RecordingsJourneyTest, AnOpenFolderFollowsTheReloadAndGoesOnPaging) {
  ASSERT_NO_FATAL_FAILURE(signIn());
  tapService("npvr");
  holdEntry("Completed");
  tapAndWait("Record by keyword");
  tapAndWait("Keyword");
  answerPopUp("Harbour");
  tapAndWait("Save", "wait 2");
  const auto folder = columnEntry("Harbour");
  ASSERT_TRUE(folder);
  ASSERT_GT(folder->totalResults.value_or(0), 12) << "the keyword found more than a page of programmes";

  openEntry("Harbour");
  ASSERT_EQ(menu->window()->menuLevel(), 2);
  const auto list = menu->window()->activeColumn()->currentCarousel();
  const auto before = list->dataSource();
  const int shown = list->itemsCount();
  run("step 31");
  run("wait 1");
  EXPECT_NE(list->dataSource().get(), before.get()) << "the list follows its folder to the reloaded node";
  EXPECT_EQ(list->itemsCount(), shown);
  for (const auto& text : texts()) EXPECT_EQ(text.find("::"), std::string::npos) << "a raw name shows: " << text;
  EXPECT_TRUE(shows("Harbour Lights") || shows("Neon Harbour"));

  for (int i = 0; i < 4; ++i) run("drag 300 700 300 350");
  run("wait 1");
  EXPECT_GT(list->itemsCount(), shown) << "the folder goes on paging";

  // Back in the column, the reloaded folder entry still opens.
  run("back");
  run("wait 1");
  ASSERT_EQ(menu->window()->menuLevel(), 1);
  openEntry("Harbour");
  EXPECT_EQ(menu->window()->menuLevel(), 2);
}

// On a client started on `link`: signs in and starts moving the first completed recording into the
// demo's own folder, with the operator's answer held back; gives the recording's title.
std::string RecordingsJourneyTest::startHeldMove(OperatorLink& link) {
  signInByForm();
  menu = AppController::getController<XmbController>();
  if (!menu || !menu->window()) return {};
  tapService("npvr");
  openEntry("Completed");
  const std::string title = "Harbour Lights";  // the demo's first completed recording, by its title alone
  if (!shows(title)) return {};
  openEntry(title);
  tapAndWait("Move to folder");
  link.holdRepliesTo("/npvr_recordings/update_recording");
  tapAndWait("Kept for later");
  EXPECT_EQ(link.held(), 1u);
  EXPECT_TRUE(shows("No folder")) << "the side bar waits for the answer";
  return title;
}

TEST_F(RecordingsJourneyTest, AMoveAnsweredAfterTheUserWentToAnotherListLeavesThemThere) {
  auto& link = startClientInProcess();
  const auto title = startHeldMove(link);
  ASSERT_FALSE(title.empty());
  run("back");  // the side bar
  run("wait 1");
  run("back");  // the list
  run("wait 1");
  ASSERT_EQ(menu->window()->menuLevel(), 1);
  openEntry("Kept for later");
  ASSERT_EQ(menu->window()->menuLevel(), 2);
  const auto elsewhere = menu->window()->activeColumn()->currentCarousel();
  EXPECT_FALSE(shows(title)) << "the folder holds what the client loaded before the move";

  link.releaseHeld();
  run("wait 2");
  EXPECT_EQ(menu->window()->menuLevel(), 2) << "the user stays in the list they went to";
  EXPECT_TRUE(menu->window()->activeColumn()->currentCarousel() == elsewhere) << "and in the same list";
  EXPECT_TRUE(shows(title)) << "the move took effect, and the reload it brought shows it in the open folder";
}

TEST_F(RecordingsJourneyTest, AMoveAnsweredWhileTheUserWaitsLeavesTheirList) {
  auto& link = startClientInProcess();
  const auto title = startHeldMove(link);
  ASSERT_FALSE(title.empty());
  run("wait 2");
  EXPECT_EQ(menu->window()->menuLevel(), 2);

  link.releaseHeld();
  run("wait 1");
  EXPECT_FALSE(shows("No folder")) << "the side bar closed";
  EXPECT_EQ(menu->window()->menuLevel(), 1) << "the completed recordings' list was left";
  openEntry("Kept for later");
  EXPECT_TRUE(shows(title)) << "the folder holds the recording now";
}

class FullRecorderJourneyTest : public RecordingsJourneyTest {
protected:
  // Less space than the demo's first recordings already take.
  FullRecorderJourneyTest() : RecordingsJourneyTest(3600) {}
};

TEST_F(FullRecorderJourneyTest, RecordingWithTheSpaceFullShowsTheOperatorsRefusal) {
  ASSERT_NO_FATAL_FAILURE(signIn());
  ASSERT_NO_FATAL_FAILURE(openGuideFromTheMenu());
  const auto cell = recordableCell([](const Record&) { return true; });
  ASSERT_TRUE(cell);
  openSideBarOf(*cell);
  tapAndWait("Record", "wait 2");
  EXPECT_TRUE(shows("Your recording space is full. Delete some recordings to make room."));
  EXPECT_FALSE(cell->npvrStateIcon());
}

// A folder of the recordings column opens only when it holds recordings: the demo's failed ones are none.
TEST_F(RecordingsJourneyTest, AFolderWithoutRecordingsOpensNothing) {
  ASSERT_NO_FATAL_FAILURE(signIn());
  tapService("npvr");
  ASSERT_TRUE(shows("0 recordings"));
  openEntry("Failed");
  tapAndWait("Failed");
  EXPECT_EQ(menu->window()->menuLevel(), 1) << "the services' level";
  EXPECT_TRUE(shows("Kept for later")) << "the column is still the one in front";
  openEntry("Completed");
  EXPECT_EQ(menu->window()->menuLevel(), 2);
}

// On iOS the top bar's back button shows over a sub-level. A tap beside an open side bar closes the
// bar; the back button under the finger is no part of that tap and keeps its own look.
TEST_F(RecordingsJourneyTest, ATapThatClosesASideBarLeavesTheBackButtonBelowItAlone) {
  startClient({"iOS", 1280, 800, 160});
  signInByForm();
  menu = AppController::getController<XmbController>();
  ASSERT_TRUE(menu && menu->window());
  tapService("npvr");
  openEntry("Completed");
  openEntry("Harbour Lights");
  const auto recordings = AppController::getController<NpvrController>();
  ASSERT_TRUE(recordings->sideBar());
  const auto back = centreOfImageWith("controls/back.png");
  ASSERT_TRUE(back) << "the back button shows";

  tapAt(back->first, back->second);
  run("wait 1");
  EXPECT_FALSE(shows("Play recording")) << "the side bar closed";
  EXPECT_FALSE(centreOfImageWith("controls/back-pressed.png"));
  EXPECT_TRUE(centreOfImageWith("controls/back.png"));
  EXPECT_EQ(menu->window()->menuLevel(), 2) << "the tap went back no level";
}

bool holds(const nlohmann::json& item, double x, double y) {
  const double left = item["x"].get<double>();
  const double top = item["y"].get<double>();
  return x >= left && x <= left + item["w"].get<double>() && y >= top && y <= top + item["h"].get<double>();
}

// The picture drawn right behind the text `text`: the last image before it whose box holds the
// text's centre; null when there is none.
nlohmann::json imageBehind(const nlohmann::json& view, std::string_view text) {
  const auto& items = view["items"];
  const auto label =
      std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.value("text", "") == text; });
  if (label == items.end()) return nullptr;
  const double x = (*label)["x"].get<double>() + (*label)["w"].get<double>() / 2;
  const double y = (*label)["y"].get<double>() + (*label)["h"].get<double>() / 2;
  nlohmann::json behind;
  for (auto item = items.begin(); item != label; ++item) {
    if (item->contains("image") && holds(*item, x, y)) behind = *item;
  }
  return behind;
}

// The keyword pop-up's buttons lie over the side bar's first level. With its field typed into, a
// press of Cancel ends the field's focus; the press itself is the pop-up's and no side-bar button
// below may take it for its own.
TEST_F(RecordingsJourneyTest, APressOnAPopUpButtonLeavesTheSideBarButtonBelowItAlone) {
  ASSERT_NO_FATAL_FAILURE(signIn());
  tapService("npvr");
  holdEntry("Completed");
  tapAndWait("Record by keyword");
  tapAndWait("Keyword");
  ASSERT_NO_FATAL_FAILURE(tapPopUpField());

  const auto cancel = centreOf("Cancel");
  const auto before = imageBehind(run("view"), "Record by keyword");
  ASSERT_TRUE(cancel && before.is_object());
  ASSERT_TRUE(holds(before, cancel->first, cancel->second)) << "the pop-up's button lies over the side bar's";

  run("press " + std::to_string(cancel->first) + " " + std::to_string(cancel->second));
  run("step 0.1");
  EXPECT_EQ(imageBehind(run("view"), "Record by keyword"), before) << "while the finger is down";
  run("lift");
  run("wait 1");
  ASSERT_FALSE(AppController::popUps().activePopUpWindow()) << "Cancel closed the pop-up";
  EXPECT_EQ(imageBehind(run("view"), "Record by keyword"), before) << "once the pop-up has gone";
}

// A recording still going has no end in its name yet: its entry spans from its start to now, with
// no bare separator. Fourteen hours ahead of the journey's 10:00 UTC, the programme on air since 09:30
// began late on the 28th, and now is the first minute of the 29th.
TEST_F(RecordingsJourneyTest, AnOngoingRecordingSpansFromItsStartToNow) {
  const ZoneGuard zone("Pacific/Kiritimati");
  const std::string title = "Ulica Różana";
  ASSERT_NO_FATAL_FAILURE(signIn());
  ASSERT_NO_FATAL_FAILURE(openGuideFromTheMenu());
  const auto onAir =
      recordableCell([&](const Record& programme) { return programme.text("title") == title; }, kJourneyNow - 3600);
  ASSERT_TRUE(onAir) << "the guide shows " << title << ", on air and recordable";
  // The programme on air may be the one selected already: a tap on it opens its side bar at once.
  const auto box = onAir->rootProp()->worldBounds();
  for (int tap = 0; tap < 2 && !AppController::getController<EPGController>()->sideBar(); ++tap) {
    tapAt((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2);
    run("wait 1");
  }
  tapAndWait("Record", "wait 2");
  run("back");
  run("wait 1");
  tapService("npvr");
  openEntry("Ongoing");
  ASSERT_TRUE(shows(title));

  EXPECT_TRUE(shows("2026/12/28 23:30 - 2026/12/29 00:00"))
      << "the entry spans from the programme's start to now, in local time";
  for (const auto& text : texts()) {
    EXPECT_FALSE(text.starts_with(" - ") || text.ends_with(" - ")) << "a bare separator shows: \"" << text << "\"";
  }
}

}  // namespace

// The keyword form opened before the channel list came shows "(all)"; once the list comes, the
// recording is on the first channel, and the form says so rather than still showing "(all)".
TEST_F(RecordingsJourneyTest, AKeywordFormOpenedBeforeTheChannelsCameNamesTheChannelItWillRecord) {
  auto& link = startClientInProcess();
  run("call loadingFinished []");
  run("wait 1");
  signInByForm();
  menu = AppController::getController<XmbController>();
  ASSERT_TRUE(menu && menu->window());
  tapService("npvr");
  link.holdRepliesTo("per_page=");
  holdEntry("Completed");
  tapAndWait("Record by keyword");
  const auto recordings = AppController::getController<NpvrController>();
  ASSERT_TRUE(recordings->sideBar());
  ASSERT_EQ(recordings->sideBar()->levelsCount(), 2u);
  ASSERT_GT(link.held(), 0u) << "the channel list is on its way";
  EXPECT_TRUE(shows("(all)"));

  link.releaseHeld();
  run("wait 1");
  const auto& channels = ProviderMgr::current()->channelList().channels();
  ASSERT_FALSE(channels.empty());
  const Record first(*channels.front());
  EXPECT_EQ(recordings->keywordRequest().channelId, first.id("id"));
  EXPECT_TRUE(shows(*first.text("name"))) << "the form does not name the channel of its recording";
  EXPECT_FALSE(shows("(all)"));
}

}  // namespace ostrel::test
