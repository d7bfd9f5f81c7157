// Sign-in and the main menu on the real client against the demo operator, as an Android tablet and
// as an iOS phone: signing in by touch, a wrong password, the server address set through the
// service user name, the device limit, a session the operator no longer knows, signing out for
// another subscriber, and resuming a kept session at the next start.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "JourneyFixture.h"
#include "app/AppController.h"
#include "data/providers/DevicesInterface.h"
#include "data/providers/ProviderMgr.h"
#include "features/login/LoginController.h"
#include "helpers/Gettext.h"
#include "widgets/PopUpWindow.h"

namespace ostrel::test {
namespace {

constexpr std::string_view kUserHint = "User name";
constexpr std::string_view kPasswordHint = "Password";
constexpr std::string_view kSubmit = "Sign in";
constexpr std::string_view kKeepSignedIn = "Keep me signed in";
constexpr std::string_view kGuideEntry = "TV-Guide";
constexpr std::string_view kFirstService = "Television";
constexpr std::string_view kWrongCredentials = "The user name or password is wrong.";
constexpr std::string_view kEmptyCredentials = "Enter your user name and password.";
constexpr std::string_view kSignedOut = "You've been signed out. Please sign in again.";
constexpr std::string_view kAddressTitle = "Server address";
constexpr std::string_view kInvalidAddress = "That address doesn't look right.";
// The first device of the subscriber who has used every device place, as its button reads.
constexpr std::string_view kFirstFullDevice = "SN-77100 : full-device-1";
constexpr std::string_view kFirstFullDeviceId = "full-device-1";

// Hears the device list the way the login does, to see what the provider hands out.
class DeviceListener : public DevicesInterface {
public:
  void devicesChanged(const std::vector<Device>& devices) override { heard = devices; }
  std::optional<std::vector<Device>> heard;
};

class SignInJourneyTest : public JourneyFixture, public ::testing::WithParamInterface<NamedDevice> {
protected:
  Device device() const {
    const auto& param = GetParam();
    return {param.os, param.width, param.height, param.dpi};
  }

  void start() {
    startClient(device());
    run("call loadingFinished []");
    run("wait 1");
  }

  void typeInto(std::string_view hint, std::string_view text) {
    tapText(hint);
    run("type " + std::string(text));
  }

  // Fills the form by touch and taps the submit button, as a subscriber would.
  void signIn(std::string_view user, std::string_view password) {
    ASSERT_TRUE(shows(kUserHint)) << "the login window is not up";
    typeInto(kUserHint, user);
    typeInto(kPasswordHint, password);
    run("tap 20 400");  // outside the form: the keyboard goes
    tapText(kSubmit);
    run("wait 2");
  }

  // A tap of a real finger, which rests on the glass for a moment.
  void pressText(std::string_view text) {
    const auto at = centreOf(text);
    ASSERT_TRUE(at) << "nothing shows \"" << text << "\"";
    run("tap " + std::to_string(at->first) + " " + std::to_string(at->second) + " " + std::to_string(kPressSeconds));
  }
  static constexpr double kPressSeconds = 0.3;

  // Nothing thinks the keyboard is up: neither the host nor the back key.
  void expectKeyboardDown() {
    EXPECT_FALSE(host().keyboard().visible());
    EXPECT_FALSE(AppController::keyboardVisible());
    EXPECT_FALSE(run("back").value("consumed", true)) << "the menu's first level leaves the back key to the host";
  }

  bool menuShows() { return shows(kGuideEntry) && shows(kFirstService); }

  nlohmann::json storedDocument() {
    std::ifstream in(settingsFile());
    return nlohmann::json::parse(in, nullptr, false);
  }

  // A user's settings are kept in the document under the user's key.
  static nlohmann::json userEntry(const nlohmann::json& document, const std::string& user) {
    return document.value(user, nlohmann::json::object());
  }

  void writeDocument(const nlohmann::json& document) {
    std::ofstream out(settingsFile(), std::ios::trunc);
    out << document.dump();
  }

  // A tap on the middle of the first input field of the pop-up on display, wherever the keyboard
  // has slid it.
  void tapPopUpField() {
    const auto popUp = std::dynamic_pointer_cast<PopUpWindow>(AppController::popUps().activePopUpWindow());
    ASSERT_TRUE(popUp) << "no pop-up shows";
    const auto fields = popUp->getInputFields();
    ASSERT_FALSE(fields.empty()) << "the pop-up has no input field";
    const auto& field = *fields.front();
    field.rootProp()->updateWorld();
    const auto corner = field.rootProp()->worldLocation();
    run("tap " + std::to_string(corner.x + field.width.value_or(0) / 2) + " " +
        std::to_string(corner.y + field.height.value_or(0) / 2));
  }

  // A device button at the list's head is tapped; the menu follows.
  void unassignFirstDevice() {
    ASSERT_TRUE(shows(kFirstFullDevice));
    tapText(kFirstFullDevice);
    run("wait 2");
  }
};

TEST_P(SignInJourneyTest, SignsInByTouchAndResumesTheKeptSessionAtTheNextStart) {
  start();
  signIn("demo", "demo");
  EXPECT_TRUE(menuShows());
  EXPECT_FALSE(shows(kUserHint));

  const auto document = storedDocument();
  ASSERT_TRUE(document.is_object());
  const auto session = document.value("storedSession", std::string());
  EXPECT_FALSE(session.empty()) << "the check box starts checked, so the session is kept";
  EXPECT_EQ(userEntry(document, "demo").value("storedSession", std::string()), session);

  stopClient();
  start();
  EXPECT_FALSE(shows(kUserHint));
  EXPECT_TRUE(menuShows());
  EXPECT_EQ(AppController::preferences().sessionId, session);
}

TEST_P(SignInJourneyTest, WithKeepMeSignedInTakenOffTheNextStartAsksAgain) {
  start();
  tapText(kKeepSignedIn);
  signIn("demo", "demo");
  ASSERT_TRUE(menuShows());
  EXPECT_FALSE(storedDocument().contains("storedSession"));

  stopClient();
  start();
  EXPECT_TRUE(shows(kUserHint));
  EXPECT_FALSE(menuShows());
}

// Straight from the keyboard: the finger that goes from a field to the next field or to the button
// finds it where it was, though the form slides back as the keyboard goes; and no keyboard outlives
// the form, whether the button or the done key signed in.
TEST_P(SignInJourneyTest, TheKeyboardNeitherMovesTheFormUnderTheFingerNorOutlivesIt) {
  start();
  pressText(kUserHint);
  run("type demo");
  run("wait 1");
  pressText(kPasswordHint);
  run("type demo");
  run("wait 1");
  EXPECT_TRUE(shows("demo")) << "the second field took the second word";
  pressText(kSubmit);
  run("wait 2");
  ASSERT_TRUE(menuShows()) << "the button took the tap that put the keyboard away";
  expectKeyboardDown();

  if (AppController::profile() != device::kTablet) return;  // a phone's done key does not sign in
  stopClient();
  std::filesystem::remove(settingsFile());
  start();
  typeInto(kUserHint, "demo");
  typeInto(kPasswordHint, "demo");
  run("done");
  run("wait 2");
  ASSERT_TRUE(menuShows());
  expectKeyboardDown();
}

TEST_P(SignInJourneyTest, AWrongPasswordOrAnEmptyFieldSaysSoAndStaysOnTheForm) {
  start();
  tapText(kSubmit);
  EXPECT_TRUE(shows(kEmptyCredentials));

  signIn("demo", "not-the-password");
  EXPECT_TRUE(shows(kWrongCredentials));
  EXPECT_FALSE(shows(kEmptyCredentials));
  EXPECT_FALSE(menuShows());
  EXPECT_FALSE(storedDocument()["storedSession"].is_string());
}

// Service staff reach the server address through the service user name: an address that is no web
// address is refused and leaves the stored one alone; the one confirmed is kept, and signing in
// then goes to it.
TEST_P(SignInJourneyTest, TheServiceNameSetsTheServerAddressThatSigningInThenUses) {
  const std::string serviceName(LoginController::kCustomLogin);
  if (serviceName.empty()) GTEST_SKIP() << "this build has no service user name";
  const std::string nobody = "http://127.0.0.1:9/json/api";
  writeDocument({{"mwUrl", nobody}});
  start();
  typeInto(kUserHint, serviceName);
  run("tap 20 400");
  tapText(kSubmit);
  run("wait 1");
  ASSERT_TRUE(AppController::getActivePopUp()) << "the service name opens the address pop-up";
  EXPECT_TRUE(shows(kAddressTitle));

  tapPopUpField();
  run("type ftp://tv.example/json/api");
  tapText(gettext("ok"));
  run("wait 1");
  EXPECT_TRUE(shows(kInvalidAddress));
  ASSERT_TRUE(AppController::getActivePopUp()) << "a refused address keeps the pop-up open";
  EXPECT_EQ(storedDocument().value("mwUrl", std::string()), nobody);

  tapPopUpField();
  run("erase 40");
  run("type " + served.apiBase());
  tapText(gettext("ok"));
  run("wait 1");
  EXPECT_FALSE(AppController::getActivePopUp());
  EXPECT_EQ(storedDocument().value("mwUrl", std::string()), served.apiBase());
  EXPECT_EQ(AppController::preferences().serverUrl, served.apiBase());

  tapText(serviceName);
  run("erase " + std::to_string(serviceName.size()));
  run("type demo");
  typeInto(kPasswordHint, "demo");
  run("tap 20 400");
  tapText(kSubmit);
  run("wait 2");
  EXPECT_TRUE(menuShows());
}

TEST_P(SignInJourneyTest, AtTheDeviceLimitOneDeviceIsFreedAndTheListIsFetchedAnew) {
  start();
  signIn("full", "full");
  EXPECT_TRUE(shows("More devices"));
  EXPECT_FALSE(menuShows());

  unassignFirstDevice();
  EXPECT_TRUE(menuShows());

  // The provider must not hand out the list it had before the device was freed.
  auto listener = std::make_shared<DeviceListener>();
  auto& devices = ProviderMgr::current()->devices();
  devices.addListener(listener);
  devices.setActiveListener(listener.get());
  devices.refresh();
  run("wait 1");
  ASSERT_TRUE(listener->heard);
  EXPECT_FALSE(listener->heard->empty());
  for (const auto& device : *listener->heard) {
    EXPECT_NE(device.id ? device.id->str() : std::string(), kFirstFullDeviceId);
  }
  devices.removeListener(listener.get());
}

TEST_P(SignInJourneyTest, ASessionTheOperatorNoLongerKnowsLeadsBackToTheForm) {
  start();
  signIn("demo", "demo");
  ASSERT_TRUE(menuShows());
  stopClient();

  auto document = storedDocument();
  document["storedSession"] = "forgotten-by-the-operator";
  document["demo"]["storedSession"] = "forgotten-by-the-operator";
  writeDocument(document);

  start();
  run("wait 2");
  ASSERT_TRUE(shows(kSignedOut));
  tapText(gettext("ok"));
  run("wait 2");
  EXPECT_TRUE(shows(kUserHint));
  EXPECT_FALSE(shows(kGuideEntry));
  EXPECT_FALSE(storedDocument()["storedSession"].is_string());
}

TEST_P(SignInJourneyTest, HostReportedExpiryAsksForSignInAgain) {
  start();
  signIn("demo", "demo");
  ASSERT_TRUE(menuShows());
  // The host hands over the middleware's refusal as it came: code 26, a session it no longer knows.
  run(R"(call handleHostError ["{\"error\":{\"code\":26}}"])");
  run("wait 1");
  ASSERT_TRUE(shows(kSignedOut));
  tapText(gettext("ok"));
  run("wait 2");
  EXPECT_TRUE(shows(kUserHint));
}

TEST_P(SignInJourneyTest, AfterSigningOutTheNextSubscriberSeesNothingOfTheFirst) {
  start();
  signIn("demo", "demo");
  ASSERT_TRUE(menuShows());
  const auto demoSession = AppController::preferences().sessionId;

  // Settings is the last service; its sign-out entry is the one after the selected one.
  tapImageWith("services_icons/settings");
  run("wait 1");
  tapText("Sign out");
  run("wait 1");
  tapText("Sign out");
  run("wait 1");
  tapText("Yes");
  run("wait 2");

  ASSERT_TRUE(shows(kUserHint)) << "the form starts empty";
  EXPECT_TRUE(shows(kPasswordHint));
  EXPECT_FALSE(shows("demo"));
  EXPECT_FALSE(storedDocument()["storedSession"].is_string());

  signIn("full", "full");
  unassignFirstDevice();
  ASSERT_TRUE(menuShows());
  EXPECT_NE(AppController::preferences().sessionId, demoSession);
  const auto document = storedDocument();
  EXPECT_EQ(userEntry(document, "full").value("storedSession", std::string()),
            AppController::preferences().sessionId.value_or(""));
  EXPECT_NE(userEntry(document, "full"), userEntry(document, "demo"));
}

// The menu's cross: eight services a screen, the active column under the selected icon, the guide
// entry above the row and the first channel selected below it; an entry above the row takes a tap.
TEST_P(SignInJourneyTest, TheMenuOpensOnTheFirstChannelUnderTheServiceRow) {
  start();
  signIn("demo", "demo");
  const auto view = run("view");
  std::vector<nlohmann::json> icons;
  std::optional<nlohmann::json> selected;
  for (const auto& item : view["items"]) {
    const auto image = item.value("image", "");
    if (image.find("services_icons/") != std::string::npos) icons.push_back(item);
    if (image.find("entry-focused") != std::string::npos) selected = item;
  }
  ASSERT_GE(icons.size(), 8u);
  ASSERT_TRUE(selected);
  const double pitch = icons[1]["x"].get<double>() - icons[0]["x"].get<double>();
  EXPECT_NEAR(pitch, 0.1125 * device().width, 1.0);
  const auto& eighth = icons[7];
  EXPECT_LE(eighth["x"].get<double>() + eighth["w"].get<double>(), device().width) << "all eight on the screen";
  const double rowTop = icons[0]["y"].get<double>();
  const double rowBottom = rowTop + icons[0]["h"].get<double>();
  EXPECT_NEAR((*selected)["x"].get<double>(), icons[0]["x"].get<double>(), 1.0);
  EXPECT_GE((*selected)["y"].get<double>(), rowBottom - 1);

  const auto guide = centreOf(kGuideEntry);
  const auto firstChannel = centreOf("Ostrel One");
  ASSERT_TRUE(guide && firstChannel);
  EXPECT_LT(guide->second, rowTop);
  EXPECT_GT(firstChannel->second, rowBottom);

  run("tap " + std::to_string(guide->first) + " " + std::to_string(guide->second));
  run("wait 1");
  const auto moved = centreOf(kGuideEntry);
  ASSERT_TRUE(moved);
  EXPECT_GT(moved->second, rowBottom) << "the guide entry is selected now, below the row";
}

// The phone of the picture runs its own layouts on Android; iOS picks its layouts by the screen.
INSTANTIATE_TEST_SUITE_P(Devices, SignInJourneyTest,
                         ::testing::Values(NamedDevice{"AndroidTablet", "Android", 1280, 800, 160},
                                           NamedDevice{"iOSPhone", "iOS", 1136, 640, 326},
                                           NamedDevice{"AndroidPhone", "Android", 1280, 720, 320}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace ostrel::test
