// A subscriber who has used every device place signs in at each of the five screen sizes and is
// offered the devices to free, page after page. The devices stand in one column, a row each; the
// dialog fits the screen with room around it, its buttons take a finger and stay inside its panel
// without meeting, and the demo operator's device names show whole in them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "JourneyFixture.h"
#include "app/AppController.h"
#include "widgets/PopUpWindow.h"

namespace ostrel::test {
namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kFingerMillimetres = 7;
// Six rows fit a small phone's height only a little lower than a finger is wide.
constexpr double kRowMillimetres = 6;
// The most of the screen's height the dialog may take, so that the screen around it still shows.
constexpr double kMostOfTheHeight = 0.9;
constexpr float kRounding = 0.5f;

class DeviceLimitJourneyTest : public JourneyFixture, public ::testing::WithParamInterface<NamedDevice> {
protected:
  void start() {
    const auto& screen = GetParam();
    startClient({screen.os, screen.width, screen.height, screen.dpi});
    run("call loadingFinished []");
  }

  static std::shared_ptr<PopUpWindow> dialog() {
    return std::dynamic_pointer_cast<PopUpWindow>(AppController::getActivePopUp());
  }

  // What a page of the dialog shows: its panel on the screen with room above and below, and each of
  // its buttons in a row of its own, a finger wide and a row high, inside the panel, apart from the
  // others and whole.
  void expectPageFits(const std::string& page) {
    SCOPED_TRACE(page);
    const auto popUp = dialog();
    ASSERT_TRUE(popUp) << "no device dialog";
    const auto& screen = GetParam();
    const Rect panel = popUp->panel()->screenRect();
    EXPECT_LE(panel.height(), kMostOfTheHeight * screen.height);
    EXPECT_GT(panel.y0, 0) << "room above the panel";
    EXPECT_LT(panel.y1, screen.height) << "room under the panel";
    EXPECT_GE(panel.x0, 0);
    EXPECT_LE(panel.x1, screen.width);

    const auto& buttons = popUp->buttons();
    ASSERT_EQ(buttons.size(), 6u) << "\"More devices\" and five devices";
    EXPECT_EQ(popUp->buttonsLayout(), SINGLE_COLUMN);
    const double finger = kFingerMillimetres / kMillimetresPerInch * screen.dpi;
    const double row = kRowMillimetres / kMillimetresPerInch * screen.dpi;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const auto& button = *buttons[i];
      const Rect at = button.screenRect();
      const auto& label = button.labelText();
      EXPECT_GE(at.width(), finger) << label << ": under 7 mm wide";
      EXPECT_GE(at.height(), row) << label << ": under 6 mm high";
      EXPECT_TRUE(at.x0 >= panel.x0 && at.y0 >= panel.y0 && at.x1 <= panel.x1 + kRounding &&
                  at.y1 <= panel.y1 + kRounding)
          << label << " leaves the panel";
      EXPECT_FALSE(button.label()->textBox()->overflows()) << label << " is cut off";
      EXPECT_TRUE(shows(label)) << label;
      for (std::size_t j = 0; j < i; ++j) {
        const Rect other = buttons[j]->screenRect();
        EXPECT_TRUE(at.y0 >= other.y1 || other.y0 >= at.y1)
            << label << " shares a row with " << buttons[j]->labelText();
      }
    }
  }
};

TEST_P(DeviceLimitJourneyTest, TheDeviceDialogFitsTheScreenAndShowsEveryNameWhole) {
  start();
  signInByForm("full", "full");
  ASSERT_TRUE(shows("More devices")) << "the device limit is reached";
  EXPECT_TRUE(shows("SN-77100 : full-device-1"));
  expectPageFits("first page");
  shoot("device-limit-" + std::string(GetParam().name) + ".png");

  tapText("More devices");
  run("wait 1");
  EXPECT_TRUE(shows("SN-77106 : full-device-7")) << "the next page";
  expectPageFits("second page");
}

INSTANTIATE_TEST_SUITE_P(Screens, DeviceLimitJourneyTest, ::testing::ValuesIn(kFiveScreens), screenName);

}  // namespace
}  // namespace ostrel::test
