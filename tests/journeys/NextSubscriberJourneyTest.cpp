// One subscriber after another on the same device, on the real client against the demo operator:
// whether the first gives up at the device limit, signs out or has the session expire, the second
// gets their own devices, set-top box choice, menu, favourites and PIN, and no late reply of the
// first reaches them.
//
// The two subscribers differ where it shows: `full` has used every device place and has one
// set-top box, which the client chooses by itself and so takes the box chooser out of Settings;
// `demo` has two boxes, no choice yet, and keeps the chooser.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "JourneyFixture.h"
#include "app/AppController.h"
#include "features/menu/XmbController.h"
#include "features/menu/XmbWindow.h"
#include "features/playback/remote/RCController.h"
#include "features/vod/CategoryView.h"
#include "features/vod/CategoryViewStack.h"
#include "features/vod/VodController.h"
#include "features/vod/VodWindow.h"
#include "helpers/Gettext.h"

namespace ostrel::test {
namespace {

using json = nlohmann::json;

constexpr std::string_view kFullBox = "40020001";
constexpr std::string_view kFirstFullDevice = "SN-77100 : full-device-1";
constexpr std::string_view kChooserEntry = "Remote control";
constexpr std::string_view kSignOut = "Sign out";
constexpr std::string_view kFullsList = "List 1";
constexpr std::string_view kWrongPin = "0000";
constexpr std::string_view kDefaultPin = "4826";
constexpr std::string_view kPinLocked = "Too many wrong PINs";
constexpr std::string_view kPinTitle = "Enter your PIN";
constexpr std::string_view kBlockedChannel = "Kanał Północ";
constexpr std::string_view kStation = "Radio Fala";
constexpr std::string_view kGeneralError = "Something went wrong. Please try again.";
constexpr std::string_view kSignedOut = "You've been signed out. Please sign in again.";

class NextSubscriberJourneyTest : public JourneyFixture {
protected:
  void start() {
    startClient();
    run("call loadingFinished []");
    run("wait 1");
  }
  OperatorLink& startHeld() {
    auto& link = startClientInProcess();
    run("call loadingFinished []");
    run("wait 1");
    return link;
  }

  // Fills the form by touch over whatever it still holds, and signs in.
  void signIn(std::string_view user, std::string_view password) {
    for (const auto& [hint, text] : {std::pair{"User name", user}, std::pair{"Password", password}}) {
      const auto shown = fieldText(hint);
      tapText(shown);
      if (shown != hint) run("erase " + std::to_string(shown.size()));
      run("type " + std::string(text));
    }
    run("tap 20 400");  // outside the form: the keyboard goes
    tapText("Sign in");
    run("wait 2");
  }

  // The text a login field shows: its hint when empty, else what was typed (masked for the password).
  std::string fieldText(std::string_view hint) {
    const auto all = texts();
    const auto form = std::find(all.begin(), all.end(), "Sign in to watch");
    if (form == all.end()) return std::string(hint);
    const bool password = hint == "Password";
    return form + (password ? 2 : 1) < all.end() ? *(form + (password ? 2 : 1)) : std::string(hint);
  }

  // `full` at the device limit frees one place and reaches the menu, with the box chosen for them.
  void signInAsFull() {
    signIn("full", "full");
    ASSERT_TRUE(shows(kFirstFullDevice)) << "the device limit offers the devices";
    tapText(kFirstFullDevice);
    run("wait 2");
    ASSERT_TRUE(menuShows());
  }

  // `full` frees a place and reaches the menu while the list that chooses their box is held back.
  void signInAsFullWithTheirDevicesHeld(OperatorLink& link) {
    signIn("full", "full");
    ASSERT_TRUE(shows(kFirstFullDevice));
    link.holdRepliesTo("/devices");
    tapText(kFirstFullDevice);
    run("wait 2");
    ASSERT_TRUE(menuShows());
  }

  // What `full` leaves behind in their session: the only box chosen (and so no chooser), a
  // favourites list, and PIN entry blocked by three wrong PINs.
  void leaveFullsTraces() {
    EXPECT_EQ(remote()->remoteDevice(), kFullBox);
    EXPECT_EQ(stored("full").value("remoteDevice", json()), kFullBox);
    leaveFullsListAndPin();
    openService("settings");
    EXPECT_FALSE(shows(kChooserEntry)) << "full's one box needs no chooser";
  }
  // A favourites list, and wrong PINs in the host's PIN dialog: three block PIN entry, fewer count
  // towards the block.
  void leaveFullsListAndPin(int wrongPins = 3) {
    openService("favorites");
    tapText("Add new list");
    run("wait 1");
    ASSERT_TRUE(shows(kFullsList));
    for (int i = 0; i < wrongPins; ++i) run("call HandlePinVerify [\"" + std::string(kWrongPin) + "\"]");
    if (wrongPins < 3) return;
    ASSERT_TRUE(stored("full").value("pinBlockedAt", json()).is_number());
    ASSERT_TRUE(shows(kPinLocked));
    run("back");
    run("wait 1");
  }

  // `demo` is signed in and sees only their own.
  void expectNothingOfFull() {
    ASSERT_TRUE(menuShows()) << "demo is in";
    const auto session = AppController::preferences().sessionId;
    EXPECT_TRUE(askedForDevicesWith(session)) << "demo's devices are demo's own download";
    EXPECT_FALSE(remote()->remoteDevice()) << "demo has chosen no box";
    EXPECT_FALSE(stored("demo").contains("remoteDevice")) << stored("demo").dump();
    EXPECT_TRUE(remote()->isRemotePlaybackAvailable());
    openService("favorites");
    EXPECT_TRUE(shows("Add new list"));
    EXPECT_FALSE(shows(kFullsList));
    openService("settings");
    EXPECT_TRUE(shows(kChooserEntry)) << "demo's two boxes keep the chooser";
    EXPECT_TRUE(shows(kSignOut));
    run("host");
    run("call HandlePinVerify [\"" + std::string(kWrongPin) + "\"]");
    EXPECT_FALSE(shows(kPinLocked)) << "demo's first wrong PIN is their first";
    EXPECT_FALSE(stored("demo").contains("pinBlockedAt"));
    run("call HandlePinVerify [\"" + std::string(kDefaultPin) + "\"]");
    EXPECT_EQ(hostCalls("dismissNativeDialog").size(), 1u) << "demo's PIN entry is not blocked";
  }

  void signOut() {
    openService("settings");
    tapText(kSignOut);
    run("wait 1");
    tapText(kSignOut);
    run("wait 1");
    tapText("Yes");
    run("wait 2");
    ASSERT_TRUE(shows("User name")) << "back at the form";
  }

  void openService(std::string_view icon) {
    tapImageWith("services_icons/" + std::string(icon));
    run("wait 1");
  }

  bool menuShows() { return shows("TV-Guide"); }

  bool askedForDevicesWith(const std::optional<std::string>& session) {
    for (const auto& request : served.asked()) {
      if (request.path.ends_with("/devices") && request.param("session_id") == session) return true;
    }
    return false;
  }

  json stored(const std::string& user) {
    std::ifstream in(settingsFile());
    const auto document = json::parse(in, nullptr, false);
    return document.is_object() ? document.value(user, json::object()) : json::object();
  }

  static std::shared_ptr<RCController> remote() { return AppController::getController<RCController>(); }

  // The host's own login dialog signs a subscriber in over whoever is in.
  void hostSignsIn(std::string_view user) {
    run("call authenticateUser [\"" + std::string(user) + "\",\"" + std::string(user) + "\"]");
    run("wait 2");
  }

  void enterPin() {
    ASSERT_TRUE(shows(kPinTitle));
    if (!host().keyboard().visible()) tapText("|");
    run("type " + std::string(kDefaultPin));
    if (host().keyboard().visible()) {
      run("done");
    } else {
      tapText(gettext("ok"));
    }
    run("wait 2");
  }

  // The films of Heists, by touch from the menu, and the side bar of the one selected.
  void openHeistsFilm() {
    openService("movies");
    openEntry("Action and adventure");
    tapText("Heists");
    run("wait 2");
    const auto vod = AppController::getController<VodController>();
    ASSERT_TRUE(vod->window());
    const auto strip = vod->window()->coverFlow();
    const auto item = strip->itemAt(strip->selectedItemIndex);
    ASSERT_TRUE(item && item->width && strip->offsetX && strip->offsetY && strip->height);
    run("tap " + std::to_string(*strip->offsetX + *item->width / 2) + " " +
        std::to_string(*strip->offsetY + *strip->height / 2));
    run("wait 1");
    ASSERT_TRUE(vod->sideBar());
  }

  // Both subscribers have blocked the same channel.
  void blockForBoth(std::string_view channelName) {
    json id;
    for (const auto& channel : served.catalogue().channels()) {
      if (channel.value("name", "") == channelName) id = channel["id"];
    }
    ASSERT_FALSE(id.is_null());
    std::ofstream(settingsFile())
        << json{{"full", {{"blockedChannels", {id}}}}, {"demo", {{"blockedChannels", {id}}}}}.dump();
  }
};

// The device list fetched for `full` at the device limit is `full`'s: backing out of the offer and
// signing in as `demo` must not hand it to `demo`'s remote control.
TEST_F(NextSubscriberJourneyTest, BackingOutAtTheDeviceLimitLeavesTheNextSubscriberTheirOwnDevices) {
  start();
  signIn("full", "full");
  ASSERT_TRUE(shows(kFirstFullDevice));
  run("back");
  run("wait 1");
  ASSERT_FALSE(shows(kFirstFullDevice)) << "the offer is gone";

  signIn("demo", "demo");
  expectNothingOfFull();
}

// `full`'s sign-in goes unanswered past the loading overlay's patience, and `demo` signs in; the
// answer to `full` then comes, before `demo`'s. Only `demo` is signed in.
TEST_F(NextSubscriberJourneyTest, AnAnswerToAnEarlierSignInDoesNotSignInAsThatSubscriber) {
  auto& link = startHeld();
  link.holdRepliesTo("/authenticate");
  signIn("full", "full");
  run("step 11");
  ASSERT_FALSE(menuShows());

  signIn("demo", "demo");
  link.releaseHeld();
  run("wait 2");
  int registrations = 0;
  for (const auto& request : served.asked()) registrations += request.path.ends_with("/register_device") ? 1 : 0;
  EXPECT_EQ(registrations, 1) << "only demo's sign-in goes on to register the device";
  EXPECT_FALSE(shows(kFirstFullDevice)) << "full's sign-in went on to the device limit";
  EXPECT_EQ(AppController::currentUser(), "demo");
  EXPECT_EQ(stored("full"), json::object()) << "full never got in";
  expectNothingOfFull();
}

// The host may ask for a sign-in while a subscriber is in. Until one succeeds, the subscriber's
// session goes on: a list the menu still waits for arrives.
TEST_F(NextSubscriberJourneyTest, ASignInThatFailsWhileSignedInLeavesTheMenuItsReplies) {
  auto& link = startHeld();
  signIn("demo", "demo");
  ASSERT_TRUE(menuShows());
  const auto session = AppController::preferences().sessionId;
  link.holdRepliesTo("/items");
  tapImageWith("services_icons/movies");
  run("step 0.5");
  ASSERT_GT(link.held(), 0u) << "the films column waits for its list";

  run(R"(call authenticateUser ["demo","wrong"])");
  run("wait 1");
  link.releaseHeld();
  run("wait 2");
  EXPECT_TRUE(shows("Action and adventure")) << "the films column got its list";
  EXPECT_EQ(AppController::preferences().sessionId, session);
}

// `full`'s one box is chosen once the list of devices comes, and the chooser leaves Settings. When
// that happens while Settings shows, with another entry selected, the entries close up and the
// selected one stays selected where it stood.
TEST_F(NextSubscriberJourneyTest, TheChooserLeavingSettingsWhileShownKeepsTheSelectedEntryInPlace) {
  auto& link = startHeld();
  ASSERT_NO_FATAL_FAILURE(signInAsFullWithTheirDevicesHeld(link));
  openService("settings");
  ASSERT_TRUE(shows(kChooserEntry)) << "the list that chooses the box is still on its way";
  tapText("Recording margins");
  run("wait 1");
  const auto selected = centreOf("Recording margins");
  ASSERT_TRUE(selected);

  link.releaseHeld();
  run("wait 2");
  ASSERT_FALSE(shows(kChooserEntry)) << "full's one box is chosen";
  const auto after = centreOf("Recording margins");
  ASSERT_TRUE(after);
  EXPECT_NEAR(after->second, selected->second, 1) << "the selected entry stays where it stood";
  const auto signOutAt = centreOf(kSignOut);
  ASSERT_TRUE(signOutAt);
  EXPECT_GT(signOutAt->second, after->second) << "the next entry stays below it";
}

// `full`'s device list is still on its way when they sign out; it lands while `demo` is signed in.
// Their two wrong PINs are theirs: `demo`'s first wrong PIN does not block `demo`.
TEST_F(NextSubscriberJourneyTest, AfterSigningOutNothingOfTheFirstSubscriberReachesTheNext) {
  auto& link = startHeld();
  ASSERT_NO_FATAL_FAILURE(signInAsFullWithTheirDevicesHeld(link));
  leaveFullsListAndPin(2);

  signOut();
  signIn("demo", "demo");
  link.releaseHeld();
  run("wait 1");
  expectNothingOfFull();
}

// `full` asks for the box chooser (their list is older than five minutes, so it is fetched again)
// and the session expires before the list comes; it lands while `demo` is signed in.
TEST_F(NextSubscriberJourneyTest, AfterTheSessionExpiresNothingOfTheFirstSubscriberReachesTheNext) {
  auto& link = startHeld();
  signInAsFull();
  leaveFullsTraces();
  run("step 301");
  link.holdRepliesTo("/devices");
  remote()->chooseDevice();  // what the chooser entry does
  run("wait 1");
  ASSERT_TRUE(remote()->chooserOpen());

  // The middleware no longer knows the session: code 26, handed over by the host as it came.
  run(R"(call handleHostError ["{\"error\":{\"code\":26}}"])");
  run("wait 1");
  tapText(gettext("ok"));
  run("wait 2");
  ASSERT_TRUE(shows("User name")) << "back at the form";

  signIn("demo", "demo");
  link.releaseHeld();
  run("wait 1");
  expectNothingOfFull();
}

// The host signs `full` in over `demo`'s menu; `full` is at the device limit and backs out of the
// offer. `demo` stays in on their own session: the guide and the catalogue ask with it, the chooser
// lists their boxes, and the choice goes into their settings.
TEST_F(NextSubscriberJourneyTest, ASignInThatStopsAtTheDeviceLimitLeavesTheSubscriberWhoIsInTheirOwnSession) {
  start();
  signIn("demo", "demo");
  ASSERT_TRUE(menuShows());
  const auto session = AppController::preferences().sessionId;
  hostSignsIn("full");
  ASSERT_TRUE(shows(kFirstFullDevice)) << "full's devices are offered";
  run("back");
  run("wait 1");
  ASSERT_FALSE(shows(kFirstFullDevice)) << "the offer is gone";
  const auto askedBefore = served.asked().size();

  openEntry("TV-Guide");
  run("wait 2");
  run("back");
  run("wait 1");
  openService("movies");
  EXPECT_TRUE(shows("Action and adventure"));
  openService("settings");
  openEntry(kChooserEntry);
  EXPECT_TRUE(shows("STB 40010001"));
  EXPECT_FALSE(shows("STB " + std::string(kFullBox))) << "full's box is not demo's";
  tapText("STB 40010002");
  run("wait 1");
  EXPECT_EQ(stored("demo").value("remoteDevice", json()), "40010002");
  EXPECT_EQ(stored("full"), json::object()) << "full never got in";

  const auto asked = served.asked();
  std::set<std::string> paths;
  for (auto request = asked.begin() + static_cast<std::ptrdiff_t>(askedBefore); request != asked.end(); ++request) {
    const auto carried = request->param("session_id");
    if (!carried) continue;
    paths.insert(request->path);
    EXPECT_EQ(carried, session) << request->path << " is asked with demo's session";
  }
  for (const std::string_view expected : {"/epgs", "/items"}) {
    EXPECT_TRUE(std::any_of(paths.begin(), paths.end(), [&](const auto& path) { return path.ends_with(expected); }))
        << expected;
  }
}

// The host signs `full` in over `demo`'s menu, and the middleware ends `full`'s session while the
// sign-in is on its way: before the device is registered, before the list of devices that the
// device limit offers, and while the offer shows, before a place is freed. Each time only the
// sign-in fails, with the general error; `demo` stays in on their own session, and their menu still
// gets what it asks for.
TEST_F(NextSubscriberJourneyTest, ASignInWhoseSessionEndsOnItsWayLeavesTheSubscriberWhoIsIn) {
  auto& link = startHeld();
  signIn("demo", "demo");
  ASSERT_TRUE(menuShows());
  const auto session = AppController::preferences().sessionId;

  // The reply held back while the session ends; none: it ends while the offer shows.
  for (const std::string_view heldReply : {"/authenticate", "/register_device", ""}) {
    SCOPED_TRACE(heldReply.empty() ? "at the offer" : heldReply);
    if (heldReply.empty()) {
      hostSignsIn("full");
      ASSERT_TRUE(shows(kFirstFullDevice));
      served.inProcess().endSessionsOf("full");
      tapText(kFirstFullDevice);
    } else {
      link.holdRepliesTo(std::string(heldReply));
      hostSignsIn("full");
      served.inProcess().endSessionsOf("full");
      link.releaseHeld();
    }
    run("wait 2");
    EXPECT_TRUE(shows(kGeneralError));
    EXPECT_FALSE(shows(kSignedOut)) << "demo was not signed out";
    // Whichever pop-up came, the subscriber closes it as it offers.
    if (shows(kSignedOut)) {
      tapText(gettext("ok"));
    } else {
      run("back");
    }
    run("wait 2");
    ASSERT_TRUE(menuShows()) << "demo is still in";
    EXPECT_EQ(AppController::currentUser(), "demo");
    EXPECT_EQ(AppController::preferences().sessionId, session);
  }
  openService("movies");
  EXPECT_TRUE(shows("Action and adventure"));
  EXPECT_EQ(stored("full"), json::object()) << "full never got in";
}

// With nobody in, a sign-in whose session ends on its way meets what the middleware says: the
// session has ended, and the pop-up leads back to the form.
TEST_F(NextSubscriberJourneyTest, AFirstSignInWhoseSessionEndsOnItsWayEndsAtTheForm) {
  auto& link = startHeld();
  link.holdRepliesTo("/authenticate");
  signIn("full", "full");
  served.inProcess().endSessionsOf("full");
  link.releaseHeld();
  run("wait 2");
  ASSERT_TRUE(shows(kSignedOut));
  tapText(gettext("ok"));
  run("wait 2");
  EXPECT_TRUE(shows("User name")) << "back at the form";
  EXPECT_FALSE(menuShows());
}

// `full` unlocks a channel that both have blocked, and watches it; the host then signs `demo` in,
// for whom the same channel asks for the PIN before it plays.
TEST_F(NextSubscriberJourneyTest, TheNextSubscriberGivesThePinForAChannelTheLastOneUnlocked) {
  ASSERT_NO_FATAL_FAILURE(blockForBoth(kBlockedChannel));
  start();
  ASSERT_NO_FATAL_FAILURE(signInAsFull());
  openEntry(kBlockedChannel);
  ASSERT_NO_FATAL_FAILURE(enterPin());
  ASSERT_EQ(hostCalls("playVideo").size(), 1u) << "the right PIN plays it for full";

  hostSignsIn("demo");
  ASSERT_EQ(AppController::currentUser(), "demo");
  ASSERT_TRUE(menuShows());
  openEntry(kBlockedChannel);
  EXPECT_TRUE(hostCalls("playVideo").empty()) << "demo has not given the PIN";
  EXPECT_TRUE(shows(kPinTitle));
}

// `full` watches a film a minute in; the host then signs `demo` in, who is offered no "Continue".
TEST_F(NextSubscriberJourneyTest, TheNextSubscriberIsNotOfferedToContinueWhereTheLastOneStopped) {
  start();
  ASSERT_NO_FATAL_FAILURE(signInAsFull());
  ASSERT_NO_FATAL_FAILURE(openHeistsFilm());
  tapText("Play");
  run("wait 2");
  ASSERT_EQ(hostCalls("playVideo").size(), 1u);
  run("call setCurrentPosition [60000]");
  run("call loadingFinished []");
  run("wait 1");

  hostSignsIn("demo");
  ASSERT_EQ(AppController::currentUser(), "demo");
  ASSERT_NO_FATAL_FAILURE(openHeistsFilm());
  EXPECT_TRUE(shows("Play"));
  EXPECT_FALSE(shows("Continue")) << "demo never played this film";
}

// `full` listens to a station; the host then signs `demo` in. The station stops, the menu remembers
// no station of `full`'s, and `full`'s push channel is closed before `demo`'s opens.
TEST_F(NextSubscriberJourneyTest, TheLastSubscribersStationAndPushChannelEndWhenTheNextSignsIn) {
  start();
  ASSERT_NO_FATAL_FAILURE(signInAsFull());
  openService("internet-radio");
  openEntry("Music");
  tapText(kStation);
  run("wait 1");
  ASSERT_EQ(hostCalls("playRadioFromUrl").size(), 1u);
  const auto menu = AppController::getController<XmbController>();
  ASSERT_TRUE(menu->getRadioOptions());

  hostSignsIn("demo");
  ASSERT_EQ(AppController::currentUser(), "demo");
  const auto calls = run("host")["calls"];
  const auto first = [&](std::string_view name) {
    const auto found =
        std::find_if(calls.begin(), calls.end(), [&](const json& call) { return call[0].get<std::string>() == name; });
    return std::distance(calls.begin(), found);
  };
  const auto end = std::distance(calls.begin(), calls.end());
  EXPECT_LT(first("stopRadio"), end) << "full's station stops";
  EXPECT_LT(first("websocketClose"), first("websocketConnect")) << "full's push channel closes first";
  EXPECT_LT(first("websocketConnect"), end) << "demo's push channel opens";
  EXPECT_FALSE(AppController::getController<XmbController>()->getRadioOptions());
  openService("internet-radio");
  openEntry("Music");
  const auto& views = AppController::getController<XmbController>()->window()->categoryViews()->categoryViews();
  ASSERT_FALSE(views.empty());
  ASSERT_TRUE(views.back()->radioName());
  EXPECT_NE(views.back()->radioName()->text(), kStation) << "demo's view shows no station playing";
}

// `demo`'s session resumes at the start, without the form; the host then signs `full` in, who is at
// the device limit. The offer shows, and backing out of it leaves `demo` in.
TEST_F(NextSubscriberJourneyTest, OverAResumedSessionTheHostsSignInReachesTheDeviceLimitOffer) {
  start();
  signIn("demo", "demo");
  ASSERT_TRUE(menuShows());
  start();
  ASSERT_TRUE(menuShows()) << "the kept session resumes";
  const auto session = AppController::preferences().sessionId;

  hostSignsIn("full");
  EXPECT_TRUE(shows(kFirstFullDevice));
  run("back");
  run("wait 1");
  EXPECT_EQ(AppController::currentUser(), "demo");
  EXPECT_EQ(AppController::preferences().sessionId, session);
}

}  // namespace
}  // namespace ostrel::test
