// The menu's columns as a subscriber opens them: the entry above the service row shows whole below
// the top bar, not cut by the band that hides entries scrolled under the bar.

#include <gtest/gtest.h>

#include <string>

#include "JourneyFixture.h"

namespace ostrel::test {
namespace {

struct Box {
  double x0, y0, x1, y1;
};

Box boxOf(const nlohmann::json& item) {
  const double x = item["x"], y = item["y"], w = item["w"], h = item["h"];
  return {x, y, x + w, y + h};
}

bool overlaps(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

class MenuColumnJourneyTest : public JourneyFixture, public ::testing::WithParamInterface<NamedDevice> {};

TEST_P(MenuColumnJourneyTest, FilmsSearchEntryShowsWholeUnderTheTopBar) {
  const auto& device = GetParam();
  startClient({device.os, device.width, device.height, device.dpi});
  signInByForm();
  tapImageWith("services_icons/movies");
  run("wait 2");
  shoot(std::string("films-column-") + device.name);

  const auto view = run("view");
  std::optional<Box> search;
  std::vector<Box> covers;
  for (const auto& item : view["items"]) {
    const auto image = item.value("image", std::string());
    if (image.find("carousels/search") != std::string::npos) search = boxOf(item);
    if (image.find("topbar") != std::string::npos || image.find("menu-cover") != std::string::npos)
      covers.push_back(boxOf(item));
  }
  ASSERT_TRUE(search) << "the films column opens with its search entry";
  ASSERT_FALSE(covers.empty());
  for (const auto& cover : covers) {
    EXPECT_FALSE(overlaps(*search, cover))
        << "the search entry from y " << search->y0 << " lies under the bar's " << cover.y0 << " to " << cover.y1;
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, MenuColumnJourneyTest,
                         ::testing::Values(NamedDevice{"IosSmallPhone", "iOS", 960, 640, 326},
                                           NamedDevice{"AndroidPhone", "Android", 1280, 720, 320},
                                           NamedDevice{"AndroidWide", "Android", 2400, 1080, 400}),
                         [](const auto& device) { return std::string(device.param.name); });

}  // namespace
}  // namespace ostrel::test
