// The desktop program's start-up line: when the client counts as showing its main menu, and the one
// line printed at the first frame that shows it, when a kept session is resumed.

#include <gtest/gtest.h>

#include <sstream>

#include "JourneyFixture.h"
#include "app/AppController.h"
#include "hosts/common/ProcessClock.h"
#include "hosts/desktop/StartupReport.h"

namespace ostrel::test {
namespace {

using host::StartupReport;

class StartupReportJourneyTest : public JourneyFixture {};

TEST_F(StartupReportJourneyTest, TheMenuCountsOnlyWithItsServicesAndNothingOverIt) {
  startClient();
  EXPECT_FALSE(StartupReport::menuShown()) << "the loading overlay covers the start";
  run("wait 1");
  ASSERT_TRUE(shows("Sign in"));
  EXPECT_FALSE(StartupReport::menuShown()) << "the login form";

  // Signing in on the same client turns the answer from false to true, so the checks below start
  // from a menu that counts as shown.
  signInByForm();
  ASSERT_TRUE(shows("Television"));
  EXPECT_TRUE(StartupReport::menuShown());

  PopUpDescription message;
  message.popUpMsg = "A message over the menu";
  AppController::onEvent<DisplayPopUpEvent>(message);
  run("wait 1");
  EXPECT_FALSE(StartupReport::menuShown()) << "a pop-up";
  AppController::onEvent<HidePopUpEvent>({});
  AppController::onEvent<LoadingStartedEvent>();
  run("step 0.1");
  EXPECT_FALSE(StartupReport::menuShown()) << "the loading overlay";
  // With the pop-up and the overlay both gone the answer must be true again, which shows that it
  // follows the present screen and doesn't stay false after a cover.
  AppController::onEvent<LoadingFinishedEvent>();
  run("step 0.1");
  EXPECT_TRUE(StartupReport::menuShown());

  stopClient();
  EXPECT_FALSE(StartupReport::menuShown()) << "no client";
}

TEST_F(StartupReportJourneyTest, AResumedSessionIsReportedOnceAtTheFirstFrameWithTheMenu) {
  startClient();
  signInByForm();
  stopClient();

  // The report is made and told of the window before the client starts, so that windowOpenMs can't
  // come after firstFrameMs.
  std::ostringstream out;
  StartupReport report(out);
  const auto openedNs = host::ProcessClock::wallNs();
  report.note("windowOpen", openedNs);
  startClient();
  report.framePresented();  // before any reply: the loading overlay
  EXPECT_TRUE(out.str().empty()) << out.str();
  EXPECT_FALSE(report.printed());

  run("wait 2");
  report.framePresented();
  // The frame before this one is the first with the menu, hence framesToMenu 2; this third one
  // must add no second line.
  report.framePresented();
  EXPECT_TRUE(report.printed());
  const auto text = out.str();
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  const auto line = nlohmann::json::parse(text, nullptr, false);
  ASSERT_TRUE(line.is_object()) << text;
  EXPECT_EQ(line.value("framesToMenu", 0), 2);
  // The default of -1 makes a missing windowOpenMs fail the check for a positive value.
  const double opened = line.value("windowOpenMs", -1.0);
  const double first = line.value("firstFrameMs", -1.0);
  const double drawn = line.value("menuDrawnMs", -1.0);
  EXPECT_GT(opened, 0);
  EXPECT_LE(opened, first);
  EXPECT_LT(first, drawn);
  const auto drawnAt = line.value("menuDrawnAtNs", std::int64_t{0});
  // Wall-clock nanoseconds divided by 1e6 are milliseconds: a window opened at 5 ms and a menu
  // drawn at 905 ms must give 900 both ways, within a microsecond.
  EXPECT_NEAR(static_cast<double>(drawnAt - openedNs) / 1e6, drawn - opened, 1e-3);
}

}  // namespace
}  // namespace ostrel::test
