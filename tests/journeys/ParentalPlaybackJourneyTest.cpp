// Parental control and playback on the real client against the demo operator: the PIN asked by the
// menu and the host's PIN dialog, and their block; the rating ceiling in front of a film, and what the
// host's player is given.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "JourneyFixture.h"
#include "app/AppController.h"
#include "data/TreeNode.h"
#include "features/FeatureEvents.h"
#include "features/menu/XmbButtonFactory.h"
#include "features/parental/PCController.h"
#include "features/parental/PCSettingsPopUpWindow.h"
#include "helpers/Gettext.h"
#include "helpers/Json.h"
#include "helpers/Url.h"
#include "widgets/PopUpWindow.h"

namespace ostrel::test {
namespace {

class ParentalPlaybackJourneyTest : public JourneyFixture {
protected:
  ParentalPlaybackJourneyTest() { start(); }

  void start() {
    startClient();
    run("call loadingFinished []");
    signIn();
  }

  // Signs in as the demo subscriber the way the login does, and loads the services.
  void signIn() {
    ASSERT_TRUE(authenticate());
    root =
        fill(TreeNode::create(nullptr, nlohmann::json{{"type", "collection"}, {"id", 2}, {"name", "services_list"}}));
  }

  TreeNodePtr fill(const TreeNodePtr& node, int length = 10) {
    node->setCursor(1, length);
    run("wait 0.2");
    return node;
  }

  // The first film of the catalogue whose rating is `rating`, looked for category by category.
  TreeNodePtr filmRated(std::string_view rating) {
    for (const auto& service : root->children) {
      if (!service || service->meta().text("service_type") != "VOD") continue;
      return findFilm(fill(service), rating, 0);
    }
    return nullptr;
  }
  TreeNodePtr findFilm(const TreeNodePtr& node, std::string_view rating, int depth) {
    if (depth > 3) return nullptr;
    for (const auto& child : node->children) {
      if (!child) continue;
      const auto meta = child->meta();
      if (meta.text("type") == "services::vod::product") {
        if (meta.record("rating").text("mpaa_rating") == rating && meta.boolean("is_adult") != true) return child;
        continue;
      }
      if (meta.text("type") != "services::vod::category") continue;
      if (auto found = findFilm(fill(child), rating, depth + 1)) return found;
    }
    return nullptr;
  }

  nlohmann::json storedSettings() {
    std::ifstream file(settingsFile());
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
  }

  // The rating ceiling dialog, opened the way its menu entry opens it, past the PIN.
  std::shared_ptr<PCSettingsPopUpWindow> openRatingDialog() {
    AppController::getController<PCController>();
    AppController::onEvent<PcChangeSettingsEvent>({});
    run("wait 1");
    run("type " + std::string(PCController::kDefaultPin));
    run("done");
    run("wait 1");
    return std::dynamic_pointer_cast<PCSettingsPopUpWindow>(AppController::getActivePopUp());
  }
  // Which boxes are ticked, "x" or ".", from the lowest rating to the no-ceiling box.
  static std::string ticks(const PCSettingsPopUpWindow& dialog) {
    std::string out;
    for (const auto& box : dialog.checkBoxes()) out += box->checked() ? "x" : ".";
    return out;
  }
  void tapBox(const PCSettingsPopUpWindow& dialog, std::size_t box) {
    const auto& prop = dialog.checkBoxes().at(box - 1)->rootProp();
    prop->updateWorld();
    const auto at = prop->worldLocation();
    const auto height = dialog.checkBoxes().at(box - 1)->height.value_or(0);
    run("tap " + std::to_string(static_cast<int>(at.x + height / 2)) + " " +
        std::to_string(static_cast<int>(at.y + height / 2)));
  }

  TreeNodePtr root;
};

TEST_F(ParentalPlaybackJourneyTest, AParentalEntryOfTheMenuOpensItsDialogBeforeParentalControlExists) {
  ASSERT_FALSE(AppController::get().controllers().find<PCController>()) << "nothing has asked for it yet";
  const auto node =
      TreeNode::create(nullptr, nlohmann::json{{"type", "system::parental"}, {"action", "PC_CHANGE_PIN"}});
  const auto entry = std::dynamic_pointer_cast<CarouselItem>(XmbButtonFactory().build(node));
  ASSERT_TRUE(entry && entry->onClickCallback);
  entry->onClickCallback(*entry);
  run("wait 1");
  const auto dialog = std::dynamic_pointer_cast<PopUpWindow>(AppController::getActivePopUp());
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->getInputFields().size(), 3u) << "the PIN change asks for the old PIN and the new one twice";
}

TEST_F(ParentalPlaybackJourneyTest, TheRatingCeilingIsChosenByTouchOnALadderOfBoxes) {
  auto dialog = openRatingDialog();
  ASSERT_TRUE(dialog) << "the dialog builds its check boxes";
  EXPECT_EQ(ticks(*dialog), "......x") << "no ceiling stored: only the no-ceiling box";
  for (const auto* label : {"G: for everyone", "X: explicit", "No limit"}) EXPECT_TRUE(shows(label)) << label;
  tapBox(*dialog, 2);
  EXPECT_EQ(ticks(*dialog), "xx.....");
  tapText(gettext("ok"));
  EXPECT_FALSE(AppController::getActivePopUp());
  EXPECT_EQ(AppController::settings()->mpaaRating, "PG");

  auto settings = AppController::settings();
  settings->mpaaRating = "PG-13";
  AppController::saveSettings(settings);
  dialog = openRatingDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(ticks(*dialog), "xxx....");
  tapBox(*dialog, 1);
  EXPECT_EQ(ticks(*dialog), "......x") << "unticking the lowest rating leaves no ceiling";
  tapText(gettext("ok"));
  EXPECT_EQ(AppController::settings()->mpaaRating, "Disable");
}

TEST_F(ParentalPlaybackJourneyTest, ThreeWrongPinsLockTheHostsDialogForFifteenMinutesEvenAcrossARestart) {
  for (int i = 0; i < 2; ++i) run("call HandlePinVerify [\"0000\"]");
  EXPECT_EQ(hostCalls("displayDialogErrorText").size(), 2u);
  // The third wrong PIN starts the block: the host's dialog goes, and the client's own message
  // says for how long, instead of the dialog asking for another try.
  run("call HandlePinVerify [\"0000\"]");
  const auto calls = run("host")["calls"];
  const auto named = [&calls](std::string_view name) {
    return std::count_if(calls.begin(), calls.end(), [name](const auto& call) { return call[0] == name; });
  };
  EXPECT_EQ(named("displayDialogErrorText"), 0) << "the blocked dialog asks to try again";
  EXPECT_EQ(named("dismissNativeDialog"), 1) << calls.dump();
  EXPECT_TRUE(shows(gettext("pinBlocked")));
  const auto blockedAt = storedSettings()["demo"]["pinBlockedAt"];
  ASSERT_TRUE(blockedAt.is_number()) << storedSettings().dump();

  start();
  run("step 850");
  run("call HandlePinVerify [\"4826\"]");
  EXPECT_EQ(hostCalls("displayDialogErrorText").size(), 1u) << "850 s in, even the right PIN is refused";
  run("step 50");
  run("call HandlePinVerify [\"4826\"]");
  const auto dismissed = hostCalls("dismissNativeDialog");
  ASSERT_EQ(dismissed.size(), 1u) << "900 s in, the PIN opens again";
  EXPECT_EQ(dismissed[0][1], "pin_verify");
}

TEST_F(ParentalPlaybackJourneyTest, TheThirdWrongPinInTheHostsChangeDialogClosesItAsTheBlockStarts) {
  for (int i = 0; i < 2; ++i) run(R"(call HandlePinChange ["0000","1234"])");
  EXPECT_EQ(hostCalls("displayDialogErrorText").size(), 2u);
  run(R"(call HandlePinChange ["0000","1234"])");
  EXPECT_EQ(hostCalls("dismissNativeDialog").size(), 1u);
  EXPECT_TRUE(shows(gettext("pinBlocked")));
  run("back");
  run(R"(call HandlePinChange ["4826","1234"])");
  EXPECT_EQ(hostCalls("displayDialogErrorText").size(), 1u) << "during the block even the right PIN is refused";
}

TEST_F(ParentalPlaybackJourneyTest, TheRatingCeilingKeepsAFilmFromThePlayer) {
  auto film = filmRated("R");
  ASSERT_TRUE(film) << "the demo catalogue has a film rated R";
  auto settings = AppController::settings();
  settings->mpaaRating = "PG-13";
  AppController::saveSettings(settings);
  run("host");

  AppController::onEvent<PlayProductEvent>({film, {}, false});
  run("wait 1");
  EXPECT_TRUE(hostCalls("playVideo").empty()) << "refused under a PG-13 ceiling";

  settings->mpaaRating = "R";
  AppController::onEvent<PlayProductEvent>({film, {}, false});
  EXPECT_EQ(hostCalls("playVideo").size(), 1u) << "allowed under an R ceiling";
}

TEST_F(ParentalPlaybackJourneyTest, AFilmResumesWhereItWasLeftAndACatchupLeavesThatAlone) {
  auto film = filmRated("G");
  ASSERT_TRUE(film);
  const auto id = film->meta().id("id")->str();
  const auto source = film->meta().record("content").text("source");
  run("host");

  AppController::onEvent<PlayProductEvent>({film, PlayOffset::lastPosition(), false});
  auto played = hostCalls("playVideo");
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0][1], served.apiBase()) << "the API base, then the stream, the session, the id, the offset";
  EXPECT_EQ(played[0][4], id);
  EXPECT_EQ(played[0][5], 0) << "never played: from the start";
  EXPECT_EQ(played[0][6], false) << "no swipe without a set-top box controller";

  run("call setCurrentPosition [61000]");
  auto programme = std::make_shared<EPGEvent>();
  programme->fields = {{"id", 1}, {"catchup_event", {{"id", 555}, {"content", {{"source", *source}}}}}};
  AppController::onEvent<PlayCatchupEvent>({programme});
  run("call setCurrentPosition [5000]");
  run("wait 1");

  AppController::onEvent<PlayProductEvent>({film, PlayOffset::lastPosition(), false});
  played = hostCalls("playVideo");
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0][4], "555") << "the catch-up plays under its own id";
  EXPECT_EQ(played[1][4], id);
  EXPECT_EQ(played[1][5], 61000) << "the film resumes where it was left, not where the catch-up got to";
}

// The PIN asked for by the menu's parental settings, entered on the screen's keyboard, as an Android
// tablet and as an iOS phone.
class ParentalPinJourneyTest : public JourneyFixture, public ::testing::WithParamInterface<bool> {
protected:
  Device device() const { return GetParam() ? phone() : tablet(); }

  void signInByTouch() {
    startClient(device());
    run("call loadingFinished []");
    signInByForm();
  }

  // The parental settings entry of the menu; a tap opens it once it is the selected entry.
  void openParentalSettings() {
    tapText(kSettingsEntry);
    run("wait 1");
  }

  // An empty PIN is the done key alone.
  void enterPin(std::string_view pin) {
    if (!pin.empty()) run("type " + std::string(pin));
    run("done");
    run("wait 0.5");
  }

  // A tap beside the pop-up closes it.
  void tapBeside() { run("tap 4 " + std::to_string(device().height - 4)); }

  static constexpr std::string_view kSettingsEntry = "Parental control settings";
};

TEST_P(ParentalPinJourneyTest, ThreeWrongPinsLockTheMenusPinForFifteenMinutes) {
  signInByTouch();
  tapImageWith("services_icons/parental-control.png");
  run("wait 2");
  tapText(kSettingsEntry);  // selects it
  run("wait 2");
  openParentalSettings();
  ASSERT_TRUE(shows(gettext("pinRequired")));

  enterPin("1111");
  EXPECT_TRUE(shows(gettext("invalidPinWithAttempts", 2)));
  enterPin("");  // nothing entered: not counted
  enterPin("2222");
  EXPECT_TRUE(shows(gettext("invalidPinWithAttempts", 1)));
  enterPin("3333");
  EXPECT_FALSE(shows(gettext("pinRequired"))) << "the third wrong PIN closes the dialog";
  EXPECT_TRUE(shows(gettext("pinBlocked")));
  EXPECT_TRUE(shows(gettext("pinUnlockFailed", 15)));
  shoot("parental-blocked-" + std::string(GetParam() ? "phone" : "tablet") + ".png");
  run("step 61");
  EXPECT_TRUE(shows(gettext("pinUnlockFailed", 14))) << "the message counts the minutes down";

  // 850 s in, the entry says one minute is left and asks for no PIN.
  run("step 789");
  tapBeside();
  run("wait 1");
  openParentalSettings();
  EXPECT_TRUE(shows(gettext("pinUnlockFailed", 1)));
  EXPECT_FALSE(shows(gettext("pinRequired")));

  // 900 s in, the PIN is asked again and the right one opens the settings.
  run("step 50");
  tapBeside();
  run("wait 1");
  openParentalSettings();
  ASSERT_TRUE(shows(gettext("pinRequired")));
  enterPin(PCController::kDefaultPin);
  EXPECT_FALSE(shows(gettext("pinRequired")));
  EXPECT_TRUE(AppController::getActivePopUp()) << "the rating settings follow the PIN";
}

INSTANTIATE_TEST_SUITE_P(Devices, ParentalPinJourneyTest, ::testing::Values(false, true),
                         [](const auto& device) { return device.param ? "IosPhone" : "AndroidTablet"; });

// The PIN change of the menu typed into field by field while the screen's keyboard is up: the field
// with the cursor and the dialog's buttons stay on the screen and above the keyboard.

class ChangePinKeyboardJourneyTest : public JourneyFixture, public ::testing::WithParamInterface<NamedDevice> {
protected:
  struct Box {
    double top;
    double bottom;
  };
  static Box boxOf(const nlohmann::json& item) {
    return {item["y"].get<double>(), item["y"].get<double>() + item["h"].get<double>()};
  }
};

TEST_P(ChangePinKeyboardJourneyTest, TheFieldBeingTypedInAndTheButtonsStayAboveTheKeyboard) {
  const auto& param = GetParam();
  openServiceOn(param, "services_icons/parental-control.png");
  openEntry(gettext("changePin"));
  ASSERT_TRUE(shows(gettext("newPinHint"))) << "the PIN change is open";

  for (const auto* hint : {"", "newPinHint", "confirmPinHint"}) {
    SCOPED_TRACE(*hint ? hint : "the first field, focused as the dialog opens");
    if (*hint) tapText(gettext(hint));
    run("wait 1");
    const auto view = run("view");
    ASSERT_TRUE(view.contains("keyboard")) << "the keyboard is up";
    const double keyboardTop = view["keyboard"]["y"].get<double>();
    std::optional<Box> cursor;
    std::vector<Box> fields;
    std::vector<Box> buttons;
    for (const auto& item : view["items"]) {
      if (item.value("text", "") == "|") cursor = boxOf(item);
      const auto image = item.value("image", "");
      if (image.ends_with("panels/field.png")) fields.push_back(boxOf(item));
      if (image.ends_with("buttons/raised.png")) buttons.push_back(boxOf(item));
    }
    ASSERT_TRUE(cursor) << "a field has the cursor";
    const double cursorMiddle = (cursor->top + cursor->bottom) / 2;
    const auto typedIn = std::find_if(fields.begin(), fields.end(), [&](const Box& field) {
      return field.top <= cursorMiddle && cursorMiddle <= field.bottom;
    });
    ASSERT_NE(typedIn, fields.end()) << "the cursor stands in a field on the screen";
    ASSERT_EQ(buttons.size(), 2u) << "cancel and ok show";
    for (const auto& box : std::vector<Box>{*typedIn, buttons[0], buttons[1]}) {
      EXPECT_GE(box.top, 0) << "on the screen";
      EXPECT_LE(box.bottom, keyboardTop) << "above the keyboard";
    }
  }
  shoot(std::string("change-pin-keyboard-") + GetParam().name + ".png");
}

// The narrowest iPhone on the phone's layouts, a tablet, and an iPhone as wide as a phone can be on
// the tablet's layouts.
INSTANTIATE_TEST_SUITE_P(Devices, ChangePinKeyboardJourneyTest,
                         ::testing::Values(NamedDevice{"IosSmallPhone", "iOS", 960, 640, 326},
                                           NamedDevice{"AndroidTablet", "Android", 1280, 800, 160},
                                           NamedDevice{"IosWide", "iOS", 2400, 1080, 420}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace ostrel::test
