#include "helpers/Device.h"

#include <gtest/gtest.h>

namespace ostrel::device {
namespace {

TEST(DeviceTest, ProfileScreenAndKeyboardFollowTheReportedFacts) {
  struct Case {
    Facts facts;
    std::string_view profile;
    bool keyboard;
  };
  const Case cases[] = {
      {{"iOS", 640, 1136, 326}, kPhone, true},       {{"iOS", 640, 960, 326}, kPhone, true},
      {{"iOS", 768, 1024, 132}, kTablet, true},      {{"iOS", 1536, 2048, 264}, kTablet, true},
      {{"iOS", 750, 1023, 326}, kPhone, true},       {{"Android", 1280, 720, 320}, kPhone, false},  // 4 inches
      {{"Android", 1280, 800, 160}, kTablet, true},                                                 // 8 inches
      {{"Android", 800, 160, 160}, kPhone, false},                                                  // exactly 5 inches
      {{"Android", 1280, 800, 0}, kTablet, true},     // no density reported
      {{"Android", 2400, 1080, 400}, kPhone, false},  // 6 inches long but 2.7 across
      {{"iOS", 2532, 1170, 460}, kPhone, true},       // in pixels, 2.5 inches across
      {{"iOS", 1536, 2048, 326}, kTablet, true},      // 4.7 inches across
      {{"Android", 1920, 1200, 400}, kPhone, false},  // exactly 3 inches across
      {{"Android", 1920, 1200, 380}, kTablet, true},  // 3.2 inches across, 5.1 long
      {{"Windows", 1920, 1080, 96}, kTablet, false},  // only Android tablets and iOS raise the keyboard
  };
  for (const auto& c : cases) {
    EXPECT_EQ(profile(c.facts), c.profile) << c.facts.osBrand << " " << c.facts.horizontalResolution;
    EXPECT_EQ(canDisplayKeyboard(c.facts), c.keyboard) << c.facts.osBrand << " " << c.facts.horizontalResolution;
  }
  const Facts portrait{"Android", 720, 1280, 320};
  EXPECT_EQ(screenWidth(portrait), 1280);
  EXPECT_EQ(screenHeight(portrait), 720);
  EXPECT_TRUE(isiOS({"iOS", 1, 1, 1}));
  EXPECT_FALSE(isiOS({"ios", 1, 1, 1}));
}

}  // namespace
}  // namespace ostrel::device
