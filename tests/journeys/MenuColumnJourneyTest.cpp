// The menu's lists as a subscriber opens and scrolls them: the entry above the service row shows
// whole below the top bar, not cut by the band that hides entries scrolled under the bar, and on
// every screen what a list scrolls under the bar or its band is hidden whole, never half.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "JourneyFixture.h"
#include "app/AppController.h"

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

// What the frame draws of the lists' entries that the top bar or a band of the background, drawn
// above it, covers in part: a text by its glyphs, a picture by its box, of which the outline icons
// leave a margin empty, so that it counts when over a quarter of it shows and over a quarter is
// hidden. What lies above the screen is no part of it.
std::vector<std::string> halfCovered(const nlohmann::json& items, double screenHeight) {
  constexpr double kPictureMarginShare = 0.25;
  const auto isCover = [](const nlohmann::json& item) {
    const auto image = item.value("image", std::string());
    return image.find("topbar") != std::string::npos || image.find("backgrounds/") != std::string::npos;
  };
  std::vector<std::string> out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    if (isCover(item) || item.value("image", "") == "transparent.png") continue;
    if (item.contains("text") && !item.contains("ink")) continue;
    const auto& ink =
        item.contains("ink") ? item["ink"] : nlohmann::json::array({item["x"], item["y"], item["w"], item["h"]});
    const Box shape{ink[0], std::max(0.0, ink[1].get<double>()), ink[0].get<double>() + ink[2].get<double>(),
                    std::min(screenHeight, ink[1].get<double>() + ink[3].get<double>())};
    if (shape.y1 <= shape.y0) continue;
    std::vector<std::pair<double, double>> hidden;
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      if (!isCover(items[j])) continue;
      const auto cover = boxOf(items[j]);
      if (cover.x0 > shape.x0 || cover.x1 < shape.x1 || !overlaps(shape, cover)) continue;
      hidden.emplace_back(std::max(shape.y0, cover.y0), std::min(shape.y1, cover.y1));
    }
    if (hidden.empty()) continue;
    std::sort(hidden.begin(), hidden.end());
    double reach = shape.y0;
    for (const auto& [from, to] : hidden) {
      if (from > reach) break;
      reach = std::max(reach, to);
    }
    const double shown = shape.y1 - reach;
    const double margin = item.contains("text") ? 0 : (shape.y1 - shape.y0) * kPictureMarginShare;
    if (shown > margin && reach - shape.y0 > margin)
      out.push_back(item.value("text", item.value("image", std::string())) + " from y " + std::to_string(shape.y0) +
                    " to " + std::to_string(shape.y1));
  }
  return out;
}

class ScrolledListsLookJourneyTest : public JourneyFixture, public ::testing::WithParamInterface<NamedDevice> {
protected:
  // Three drags up the list under the selected entry, each by less than the screen's height.
  void scrollList() {
    const auto at = centreOfImageWith("carousels/entry-focused");
    ASSERT_TRUE(at);
    const double height = GetParam().height;
    for (int drag = 0; drag < 3; ++drag) {
      run("drag " + std::to_string(at->first) + " " + std::to_string(height * 0.75) + " " + std::to_string(at->first) +
          " " + std::to_string(height * 0.6));
      run("wait 1");
    }
  }
};

TEST_P(ScrolledListsLookJourneyTest, WhatScrollsUnderTheTopBarIsHiddenWhole) {
  const auto& device = GetParam();
  startClient({device.os, device.width, device.height, device.dpi});
  run("call loadingFinished []");
  run(R"(call authenticateUser ["demo","demo"])");
  run("wait 3");
  // A favourite list of more channels than a screen shows; the lists are kept in the subscriber's settings.
  constexpr int kFirstChannel = 1001;
  constexpr int kFavouriteChannels = 16;
  auto settings = AppController::settings();
  ASSERT_TRUE(settings);
  FavoritesListEntry evening{1, "Evening", {}};
  for (int channel = kFirstChannel; channel < kFirstChannel + kFavouriteChannels; ++channel)
    evening.channels.emplace_back(channel);
  settings->favorites = {evening};
  AppController::saveSettings(settings);
  struct List {
    const char* name;
    std::function<void()> open;
  };
  // In the service row's order, so that each next icon is on the screen.
  const List lists[] = {
      {"channels column",
       [&] {
         tapImageWith("services_icons/tv");
         run("wait 2");
         scrollList();
       }},
      {"favourite list",
       [&] {
         tapImageWith("services_icons/favorites");
         run("wait 2");
         openEntry("Evening");
         run("wait 1");
         scrollList();
       }},
      {"recordings column",
       [&] {
         tapImageWith("services_icons/npvr");
         run("wait 2");
         scrollList();
       }},
      {"radio category",
       [&] {
         tapImageWith("services_icons/internet-radio");
         run("wait 2");
         openEntry("Music");
         run("wait 1");
         // Each tap moves the list on by one station.
         for (const auto* station : {"Chanson Douce", "Klassik Klar"}) {
           tapText(station);
           run("wait 1");
         }
       }},
      {"settings column",
       [&] {
         tapImageWith("services_icons/settings");
         run("wait 2");
         scrollList();
       }},
  };
  for (const auto& list : lists) {
    SCOPED_TRACE(list.name);
    list.open();
    shoot(std::string("scrolled-") + list.name + "-" + device.name + ".png");
    for (const auto& half : halfCovered(run("view")["items"], device.height))
      ADD_FAILURE() << half << " lies half under";
    // Back to the menu's own lists for the next one.
    while (run("back").value("consumed", false)) run("wait 1");
    run("wait 1");
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScrolledListsLookJourneyTest, ::testing::ValuesIn(kFiveScreens), screenName);

INSTANTIATE_TEST_SUITE_P(Phones, MenuColumnJourneyTest,
                         ::testing::Values(NamedDevice{"IosSmallPhone", "iOS", 960, 640, 326},
                                           NamedDevice{"AndroidPhone", "Android", 1280, 720, 320},
                                           NamedDevice{"AndroidWide", "Android", 2400, 1080, 400}),
                         [](const auto& device) { return std::string(device.param.name); });

}  // namespace
}  // namespace ostrel::test
