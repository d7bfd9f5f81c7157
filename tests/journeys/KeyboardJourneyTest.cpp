// The soft keyboard on the real client against the demo operator: a form slid up for its keyboard
// comes back down when a pop-up takes over from it, the done key of a dialog goes with the dialog,
// and each field asks the device for the keyboard its input needs.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "JourneyFixture.h"
#include "app/AppController.h"
#include "data/TreeNode.h"
#include "features/login/LoginController.h"
#include "features/vod/VodController.h"
#include "helpers/Gettext.h"

namespace ostrel::test {
namespace {

constexpr std::string_view kUserHint = "User name";
constexpr std::string_view kPasswordHint = "Password";
constexpr std::string_view kSubmit = "Sign in";
constexpr std::string_view kConnectionFailed = "We couldn't connect. Please check your connection and try again.";
constexpr std::string_view kParentalSettings = "Parental control settings";
// No server listens there: a sign-in sent to it fails at once.
constexpr std::string_view kNobody = "http://127.0.0.1:9/json/api";

class KeyboardJourneyTest : public JourneyFixture {
protected:
  void start(const Device& device = tablet()) {
    startClient(device);
    run("call loadingFinished []");
    run("wait 1");
    screenWidth_ = device.width;
    screenHeight_ = device.height;
  }

  void writeDocument(const nlohmann::json& document) {
    std::ofstream out(settingsFile(), std::ios::trunc);
    out << document.dump();
  }

  // At the screen's left edge, beside any pop-up's panel, and above where a keyboard would cover it.
  void tapBeside() { run("tap 4 " + std::to_string(screenHeight_ / 4)); }

  std::optional<double> heightOf(std::string_view text) {
    const auto at = centreOf(text);
    return at ? std::optional(at->second) : std::nullopt;
  }

  // The keyboard's showings on the host since the last look, each as [name, input type].
  std::vector<std::string> keyboardShown() {
    std::vector<std::string> shown;
    const auto answer = run("host");
    for (const auto& call : answer["calls"]) {
      if (call.at(0) == "showKeyboard") shown.push_back(call.dump());
    }
    return shown;
  }
  static std::vector<std::string> shownAs(std::string_view inputType) {
    return {nlohmann::json::array({"showKeyboard", std::string(inputType)}).dump()};
  }

  // An entry of the parental service: a first tap selects it, a second opens it.
  void openParentalEntry(std::string_view entry) {
    tapImageWith("services_icons/parental-control.png");
    run("wait 2");
    tapText(entry);
    run("wait 2");
    tapText(entry);
    run("wait 1");
  }

  // The menu's film search: the entry selected, focused, typed into and confirmed with the done key.
  // It answers with the node the catalogue opened on, if any.
  TreeNodePtr searchFilms(const std::string& text) {
    // A drag along the service row brings its first services back into view.
    const auto row = centreOfImageWith("services_icons/");
    if (!row) return nullptr;
    const auto y = std::to_string(row->second);
    run("drag 200 " + y + " " + std::to_string(screenWidth_ - 100) + " " + y);
    run("wait 2");
    tapImageWith("services_icons/movies");
    run("wait 1");
    tapImageWith("carousels/search");
    run("wait 1");
    tapImageWith("carousels/search-focused");
    run("type " + text);
    run("done");
    run("wait 1");
    const auto vod = AppController::getController<VodController>();
    const auto window = vod ? vod->window() : nullptr;
    return window && AppController::getActiveWindow() == window ? window->dataSource() : nullptr;
  }

  int screenWidth_ = 0;
  int screenHeight_ = 0;
};

// The sign-in sent by the done key while the form is slid up for the keyboard, and the pop-up it ends
// in: the connection error of a server that is not there, or the offer to free a device.
struct SignInEnd {
  const char* name;
  bool serverGone;
  const char* user;
  const char* password;
  std::string_view shown;
};
inline void PrintTo(const SignInEnd& end, std::ostream* out) { *out << end.name; }

class KeyboardSlideJourneyTest : public KeyboardJourneyTest,
                                 public ::testing::WithParamInterface<std::tuple<NamedDevice, SignInEnd>> {};

TEST_P(KeyboardSlideJourneyTest, APopUpOverTheSlidFormTakesTheKeyboardAndTheFormComesBackDown) {
  const auto& [device, end] = GetParam();
  if (end.serverGone) writeDocument({{"mwUrl", kNobody}});
  start({device.os, device.width, device.height, device.dpi});
  const auto home = heightOf(kSubmit);
  ASSERT_TRUE(home);
  tapText(kUserHint);
  run("type " + std::string(end.user));
  tapText(kPasswordHint);
  run("type " + std::string(end.password));
  run("wait 1");
  ASSERT_LT(heightOf(kSubmit).value_or(*home), *home - 50) << "the form slides up for the keyboard";

  run("done");
  run("wait 2");
  ASSERT_TRUE(shows(end.shown));
  EXPECT_FALSE(host().keyboard().visible()) << "no keyboard types into the form behind the pop-up";
  EXPECT_NEAR(heightOf(kSubmit).value_or(0), *home, 1) << "the form is back in its place under the pop-up";

  tapBeside();
  run("wait 1");
  ASSERT_FALSE(AppController::getActivePopUp());
  EXPECT_NEAR(heightOf(kSubmit).value_or(0), *home, 1) << "the form stays in its place";
  EXPECT_FALSE(AppController::keyboardVisible()) << "the back key is not taken for the keyboard's";

  // The field gave its focus up with the keyboard, so a tap brings the keyboard back.
  tapText(end.user);
  EXPECT_TRUE(host().keyboard().visible());
}

// The server address pop-up, opened by the button straight from the slid form, slides for its own
// field while the form goes back to its place beneath it.
class AddressOverFormJourneyTest : public KeyboardJourneyTest, public ::testing::WithParamInterface<NamedDevice> {};

TEST_P(AddressOverFormJourneyTest, TheFormGoesBackToItsPlaceBeneathTheAddressPopUp) {
  const std::string serviceName(LoginController::kCustomLogin);
  if (serviceName.empty()) GTEST_SKIP() << "this build has no service user name";
  const auto& device = GetParam();
  start({device.os, device.width, device.height, device.dpi});
  const auto home = heightOf(kSubmit);
  ASSERT_TRUE(home);
  tapText(kUserHint);
  run("type " + serviceName);
  run("wait 1");
  const auto slid = heightOf(kSubmit);
  ASSERT_TRUE(slid);
  ASSERT_LT(*slid, *home - 50) << "the form slides up for the keyboard";

  tapText(kSubmit);
  run("wait 1");
  ASSERT_TRUE(AppController::getActivePopUp()) << "the service name opens the address pop-up";
  EXPECT_TRUE(host().keyboard().visible()) << "for the pop-up's own field";
  EXPECT_NEAR(heightOf(kSubmit).value_or(0), *home, 1) << "the form is back in its place beneath the pop-up";

  tapBeside();
  run("wait 1");
  tapBeside();
  run("wait 1");
  ASSERT_FALSE(AppController::getActivePopUp());
  EXPECT_NEAR(heightOf(kSubmit).value_or(0), *home, 1);
  EXPECT_FALSE(host().keyboard().visible());
}

INSTANTIATE_TEST_SUITE_P(Tablets, AddressOverFormJourneyTest,
                         ::testing::Values(NamedDevice{"AndroidTablet", "Android", 1280, 800, 160},
                                           NamedDevice{"iPad", "iOS", 2048, 1536, 264}),
                         [](const auto& param) { return std::string(param.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Ends, KeyboardSlideJourneyTest,
    ::testing::Combine(::testing::Values(NamedDevice{"AndroidTablet", "Android", 1280, 800, 160},
                                         NamedDevice{"iPad", "iOS", 2048, 1536, 264}),
                       ::testing::Values(SignInEnd{"ConnectionError", true, "demo", "demo", kConnectionFailed},
                                         SignInEnd{"DeviceLimit", false, "full", "full", "More devices"})),
    [](const auto& param) { return std::string(std::get<0>(param.param).name) + std::get<1>(param.param).name; });

// However a PIN dialog of the parental entries goes, its done key goes with it: the next done key is
// the film search's.
struct DialogClosed {
  const char* name;
  std::string_view entry;  // of the parental entries
  const char* close;       // twice: the first takes the keyboard away, the second the dialog
};
inline void PrintTo(const DialogClosed& closed, std::ostream* out) { *out << closed.name; }

class DoneKeyJourneyTest : public KeyboardJourneyTest, public ::testing::WithParamInterface<DialogClosed> {};

TEST_P(DoneKeyJourneyTest, TheDoneKeyOfAClosedDialogLeavesTheNextFieldsDoneKeyAlone) {
  const auto& closed = GetParam();
  start();
  signInByForm();
  openParentalEntry(closed.entry);
  ASSERT_TRUE(AppController::getActivePopUp());
  ASSERT_TRUE(host().keyboard().visible()) << "the tablet's dialog opens with its keyboard";
  for (int i = 0; i < 2; ++i) {
    if (closed.close == std::string_view("beside")) {
      tapBeside();
    } else {
      run(closed.close);
    }
    run("wait 1");
  }
  ASSERT_FALSE(AppController::getActivePopUp());
  run("back");  // from the parental entries to the menu
  run("wait 1");

  const auto found = searchFilms("e");
  ASSERT_TRUE(found) << "the first done key searches";
  EXPECT_EQ(found->meta().text("search"), "e");
}

INSTANTIATE_TEST_SUITE_P(Closes, DoneKeyJourneyTest,
                         ::testing::Values(DialogClosed{"PinTappedBeside", kParentalSettings, "beside"},
                                           DialogClosed{"PinBackKey", kParentalSettings, "back"},
                                           DialogClosed{"ChangePinTappedBeside", "Change PIN", "beside"},
                                           DialogClosed{"ChangePinBackKey", "Change PIN", "back"}),
                         [](const auto& param) { return std::string(param.param.name); });

// The device is asked for the keyboard of the field's input: digits for a PIN, an address's keys for
// the server address, letters elsewhere. Each way to a field forgets the host's calls just before the
// step that focuses it.
class FieldInputJourneyTest;
struct FieldInput {
  const char* name;
  void (FieldInputJourneyTest::*focus)();
  std::string_view inputType;
};
inline void PrintTo(const FieldInput& field, std::ostream* out) { *out << field.name; }

class FieldInputJourneyTest : public KeyboardJourneyTest, public ::testing::WithParamInterface<FieldInput> {
public:
  void focusUserName() {
    run("host");
    tapText(kUserHint);
  }
  void focusPassword() {
    run("host");
    tapText(kPasswordHint);
  }
  void focusPin() { focusParentalDialog(kParentalSettings); }
  void focusChangePin() { focusParentalDialog("Change PIN"); }
  void focusServerAddress() {
    tapText(kUserHint);
    run("type " + std::string(LoginController::kCustomLogin));
    tapBeside();
    run("host");
    tapText(kSubmit);
    run("wait 1");
  }

private:
  // The tablet's PIN dialogs open with their first field focused.
  void focusParentalDialog(std::string_view entry) {
    signInByForm();
    run("host");
    openParentalEntry(entry);
  }
};

TEST_P(FieldInputJourneyTest, TheFieldAsksForTheKeyboardOfItsInput) {
  const auto& field = GetParam();
  if (field.inputType == "url" && LoginController::kCustomLogin.empty()) {
    GTEST_SKIP() << "this build has no service user name";
  }
  start();
  (this->*field.focus)();
  EXPECT_EQ(keyboardShown(), shownAs(field.inputType));
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldInputJourneyTest,
                         ::testing::Values(FieldInput{"UserName", &FieldInputJourneyTest::focusUserName, "text"},
                                           FieldInput{"Password", &FieldInputJourneyTest::focusPassword, "text"},
                                           FieldInput{"Pin", &FieldInputJourneyTest::focusPin, "number"},
                                           FieldInput{"ChangePin", &FieldInputJourneyTest::focusChangePin, "number"},
                                           FieldInput{"ServerAddress", &FieldInputJourneyTest::focusServerAddress,
                                                      "url"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace ostrel::test
