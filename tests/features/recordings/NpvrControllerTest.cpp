/*
 * Raises recording operations on a controller and checks what follows: the request paths, the
 * pop-ups on the bus and the reload of the recordings. Requests collect in the fixture's http
 * object until a test answers them, and a reload shows itself as a new request for the customer
 * info. The helpers share one cursor over those requests, so each look uses up what it reads and
 * the order of looks matters. The expected pop-up texts are catalogue keys such as cancel, which
 * is what a lookup gives back when no catalogue has the key.
 */
#include "features/recordings/NpvrController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GuideFixture.h"
#include "data/providers/NpvrDataProvider.h"

namespace ostrel {
namespace {

// Each test gets a fresh provider, controller and cursor, so cases inside one test share state but
// the tests do not.
class NpvrControllerTest : public GuideFixture {
protected:
  // Both members below are built before this body runs, so the provider has its node to fill by
  // the time the controller is initialized.
  NpvrControllerTest() {
    recordings->setDataConsumer(TreeNode::create(nullptr, nlohmann::json{{"id", 7}, {"service_type", "NPVR"}}));
    controller->initialize();
  }

  // The node has no parent. The handlers take such nodes as the second part of their argument,
  // with nullptr as the first.
  static TreeNodePtr node(nlohmann::json metadata) { return TreeNode::create(nullptr, std::move(metadata)); }

  // The paths asked for since the last look, without the API base and the session.
  std::vector<std::string> sent() {
    // The cursor ends behind the last request, so a second call at once returns an empty list.
    // Answered requests are expected to keep their place, since the cursor is an index.
    std::vector<std::string> out;
    for (; seen < http.pending.size(); ++seen) out.push_back(http.path(seen));
    return out;
  }
  // Whether the recordings were asked for again since the last look.
  bool reloaded() {
    // This look uses up every request since the last one, so a later sent() no longer sees an
    // operation's own path.
    const auto paths = sent();
    return std::find(paths.begin(), paths.end(), "/get_customer_info") != paths.end();
  }
  // Answers the last request and says whether the recordings reload.
  bool answer(int status, const std::string& body) {
    // Skips the operation's own request and whatever came before it, so that only a reload caused
    // by this reply counts.
    sent();
    http.replyLast(status, body);
    return reloaded();
  }

  // Must stay above the controller: members are built in the order of their declaration, and the
  // controller's initializer takes this pointer.
  std::shared_ptr<NpvrDataProvider> recordings = std::make_shared<NpvrDataProvider>();
  // The menu has no callbacks set and the clock stands still at 0, so no result here depends on
  // the time of the run.
  std::shared_ptr<NpvrController> controller =
      std::make_shared<NpvrController>(recordings, NpvrController::Menu{}, [] { return 0.0; });
  // Index of the first request that no look has used up yet.
  std::size_t seen = 0;
};

// One controller serves every case in turn. An empty list of paths is a check too: an operation
// that lacks the id it needs must send nothing, rather than an address with a gap in it.
TEST_F(NpvrControllerTest, EachOperationAsksForItsAddressWithEveryValueEncoded) {
  struct Case {
    const char* what;
    std::function<void()> raise;
    std::vector<std::string> paths;
  };
  // Series and keyword folders share this data, because both are stopped through the same address
  // with the schedule's id, here 3.
  const auto schedule = nlohmann::json{{"npvr_schedule", {{"id", 3}}}};
  // A deletion reads the id under npvrData, so an id of 9 at the top of the node sends nothing.
  // For a move, folder 0 and no folder differ: Id(0) is sent as folder_id=0, while nullopt sends
  // no request.
  const Case cases[] = {
      {"record",
       [&] {
         controller->onNpvrScheduleRecording({nullptr, node({{"id", 5}, {"title", "News"}})});
       },
       {"/npvr_recordings/schedule_recording?options[epg_id]=5"}},
      {"record nothing", [&] { controller->onNpvrScheduleRecording({}); }, {}},
      {"delete",
       [&] {
         controller->onNpvrDeleteRecording({nullptr, node({{"npvrData", {{"id", 9}}}})});
       },
       {"/npvr_recordings/9/delete_recording"}},
      {"delete without a recording",
       [&] {
         controller->onNpvrDeleteRecording({nullptr, node({{"id", 9}})});
       },
       {}},
      {"stop a series",
       [&] {
         controller->onNpvrDeleteSeries({nullptr, node({{"npvrData", schedule}})});
       },
       {"/npvr_recordings/delete_schedule?npvr_schedule_id=3"}},
      {"stop a keyword",
       [&] {
         controller->onNpvrDeleteKeyword({nullptr, node({{"npvrData", schedule}})});
       },
       {"/npvr_recordings/delete_schedule?npvr_schedule_id=3"}},
      {"a folder without a schedule",
       [&] {
         controller->onNpvrDeleteSeries({nullptr, node({{"npvrData", {}}})});
       },
       {}},
      {"delete a folder",
       [&] {
         controller->onNpvrDeleteFolder({nullptr, node({{"id", 12}, {"name", "A & B"}})});
       },
       {"/npvr_recordings/delete_folder?npvr_folder_id=12&keep_contents=1"}},
      {"move to no folder",
       [&] { controller->moveRecordingToFolder(Id(4), Id(0)); },
       {"/npvr_recordings/update_recording?npvr_recording_id=4&folder_id=0"}},
      {"move without a folder", [&] { controller->moveRecordingToFolder(Id(4), std::nullopt); }, {}},
      {"keyword before a keyword was given", [&] { controller->onNpvrScheduleKeyword({}); }, {}},
  };
  for (const auto& c : cases) {
    c.raise();
    EXPECT_EQ(sent(), c.paths) << c.what;
  }
}

// Operations that need a folder name ask for it first and send their request from the pop-up's
// second button. An empty field turns into the text for folder, hence folder_name=folder, and a
// rename does not fall back to the old name.
TEST_F(NpvrControllerTest, FolderNamesComeFromThePopUpAndAnEmptyOneIsTheCataloguesFolder) {
  struct Case {
    const char* what;
    std::function<void()> raise;
    std::string path;
  };
  const Case cases[] = {
      {"series",
       [&] {
         controller->onNpvrScheduleSeries({nullptr, node({{"id", 5}, {"title", "Soap"}})});
       },
       "/npvr_recordings/create_series_recording?epg_id=5&folder_name=folder"},
      {"new folder",
       [&] {
         controller->onNpvrCreateFolder({nullptr, node({{"id", -1}})});
       },
       "/npvr_recordings/create_folder?name=folder"},
      {"rename",
       [&] {
         controller->onNpvrUpdateFolder({nullptr, node({{"id", 12}, {"name", "Old"}})});
       },
       "/npvr_recordings/update_folder?name=folder&npvr_folder_id=12"},
  };
  for (const auto& c : cases) {
    // Drops the previous case's pop-up, so that the size of 1 and front() speak of this case.
    bus->popUps.clear();
    c.raise();
    // An assertion that ends the test, since front() on an empty list is undefined. The same holds
    // for the two buttons, which are reached by index below.
    ASSERT_EQ(bus->popUps.size(), 1u) << c.what;
    const auto& popUp = bus->popUps.front();
    EXPECT_EQ(popUp.popUpType, "SeriesName") << c.what;
    EXPECT_EQ(popUp.isCancellable, false) << c.what;
    ASSERT_EQ(popUp.buttonsList.size(), 2u) << c.what;
    EXPECT_EQ(popUp.buttonsList[0].labelText, "cancel");
    EXPECT_EQ(sent(), std::vector<std::string>{}) << c.what << ": nothing before ok";
    // This bus holds no pop-up window, so the field reads as empty.
    popUp.buttonsList[1].onClickCallback();
    EXPECT_EQ(sent(), std::vector<std::string>{c.path}) << c.what;
  }
}

// A reply has one of three results: a reload, a pop-up, or neither. For scheduling, an object or a
// list counts as success and a bare true does not; for a deletion, a bare true does and false
// passes without a message. An error object wins over status 200 and shows its first message, or
// otherError when the list is empty.
TEST_F(NpvrControllerTest, RepliesReloadShowTheirErrorOrGoToTheErrorHandling) {
  struct Case {
    const char* what;
    bool remove;
    // Status 0 means that no answer came at all; it gives the same message as a 500.
    int status;
    const char* body;
    bool reload;
    const char* popUp;  // the message, or none
  };
  const Case cases[] = {
      {"a deletion's true", true, 200, "true", true, nullptr},
      {"a deletion's false", true, 200, "false", false, nullptr},
      {"a deletion's object", true, 200, "{}", true, nullptr},
      {"an object", false, 200, R"({"id": 1})", true, nullptr},
      {"a list", false, 200, "[]", true, nullptr},
      {"a bare value", false, 200, "true", false, nullptr},
      {"no JSON", false, 200, "<html>", false, nullptr},
      {"an error with two messages", false, 200, R"({"error": {"code": 1, "messages": ["first", "second"]}})", false,
       "first"},
      {"an error without messages", false, 200, R"({"error": {"code": 1, "messages": []}})", false, "otherError"},
      {"no connection", false, 0, "", false, "connectionFailed"},
      {"a server error", false, 500, "", false, "connectionFailed"},
      {"a full recording space", false, 409, R"({"error": {"code": 2702}})", false, "npvrQuotaExceededError"},
  };
  for (const auto& c : cases) {
    bus->popUps.clear();
    // The kind of request matters, because the same body, true, reloads after a deletion and does
    // nothing after scheduling.
    if (c.remove) {
      controller->onNpvrDeleteRecording({nullptr, node({{"npvrData", {{"id", 9}}}})});
    } else {
      controller->onNpvrScheduleRecording({nullptr, node({{"id", 5}})});
    }
    // The reply comes before the pop-up checks, as the message is raised while the reply is
    // handled.
    EXPECT_EQ(answer(c.status, c.body), c.reload) << c.what;
    if (c.popUp) {
      ASSERT_EQ(bus->popUps.size(), 1u) << c.what;
      EXPECT_EQ(bus->popUps.front().popUpMsg, c.popUp) << c.what;
    } else {
      EXPECT_TRUE(bus->popUps.empty()) << c.what;
    }
  }
}

// Both requests are out before either is answered, so the second reply must still reload although
// the first already did.
TEST_F(NpvrControllerTest, TwoQuickOperationsEachReloadTheRecordings) {
  controller->onNpvrScheduleRecording({nullptr, node({{"id", 5}})});
  controller->onNpvrScheduleRecording({nullptr, node({{"id", 6}})});
  // Marks both operations as seen. Set-up asks for nothing, so they stand at 0 and 1, and the
  // reload after the first reply is added behind them without moving the second.
  sent();
  http.reply(0, 200, "{}");
  EXPECT_TRUE(reloaded());
  http.reply(1, 200, "{}");
  EXPECT_TRUE(reloaded());
}

TEST_F(NpvrControllerTest, WithoutARecordingServiceTheRecordingSettingsLeaveTheMenu) {
  // Builds a new record on each call, since checkServicesList changes the record it is given. With
  // one shared record the second half would start from two children instead of three.
  const auto settings = [] {
    return makeRecord(nlohmann::json{
        {"type", "system::settings"},
        {"totalResults", 3},
        {"children",
         {{{"type", "remote::devices"}}, {{"type", "system::npvr_settings"}}, {{"type", "system::npvr_settings"}}}}});
  };
  const auto service = [](const char* type) { return makeRecord(nlohmann::json{{"service_type", type}}); };

  std::vector<SharedRecord> without{service("TV"), service("VOD"), settings()};
  // No service is of type NPVR, so the first npvr_settings child goes and the second stays: three
  // children become two, and totalResults is lowered from 3 to 2 to match.
  NpvrController::checkServicesList(without);
  const auto& kept = (*without.back())["children"];
  ASSERT_EQ(kept.size(), 2u) << "only the first goes";
  EXPECT_EQ(kept[0]["type"], "remote::devices");
  EXPECT_EQ((*without.back())["totalResults"], 2);

  // The service type is compared without regard to case, so nPvR counts as a recording service and
  // all three children stay.
  std::vector<SharedRecord> with{service("TV"), service("nPvR"), settings()};
  NpvrController::checkServicesList(with);
  EXPECT_EQ((*with.back())["children"].size(), 3u);

  // An empty list has no settings record to change and must pass without effect.
  std::vector<SharedRecord> none;
  NpvrController::checkServicesList(none);
  EXPECT_TRUE(none.empty());
}

TEST_F(NpvrControllerTest, IconsAreNamedByTypeAndState) {
  // Without a state the name ends in normal; with one, the state becomes the last part, as failed
  // gives nPVR-recording-failed.png.
  EXPECT_EQ(NpvrController::generateIconName("npvr::folder", std::nullopt),
            "img/shared/channels_icons/nPVR-normal.png");
  EXPECT_EQ(NpvrController::generateIconName("services::npvr::npvr_recording", "failed"),
            "img/shared/channels_icons/nPVR-recording-failed.png");
  // A recording entry is drawn by its recording state.
  EXPECT_EQ(NpvrController::iconFor(Record(nlohmann::json{{"type", "npvr"}, {"npvr_state", "completed"}})),
            "img/shared/channels_icons/nPVR-recording-completed.png");
}

TEST_F(NpvrControllerTest, TheFirstRealChannelIsTheKeywordsDefaultAndAllStaysFirst) {
  // The entry for all channels is no default by itself, so the request has no channel until a real
  // one arrives.
  controller->channelStopped();
  EXPECT_FALSE(controller->keywordRequest().channelId) << "only (all) is known";
  const auto one = makeRecord(nlohmann::json{{"id", 11}, {"name", "One"}});
  controller->channelAdded(one);
  controller->channelAdded(makeRecord(nlohmann::json{{"id", 12}, {"name", "Two"}}));
  // The first entry is (all). Reporting it lost must not cost the list that entry: the count below
  // is 3, for (all), 11 and 12.
  controller->channelLost(controller->channels().front());
  // The same id with a new name takes the old entry's place, so One HD stands at index 1 and the
  // list does not grow.
  controller->channelModified(makeRecord(nlohmann::json{{"id", 11}, {"name", "One HD"}}));
  controller->channelStopped();
  ASSERT_EQ(controller->channels().size(), 3u);
  EXPECT_EQ((*controller->channels()[0])["name"], "(all)");
  EXPECT_EQ((*controller->channels()[1])["name"], "One HD");
  EXPECT_EQ(controller->keywordRequest().channelId, Id(11));
}

}  // namespace
}  // namespace ostrel
