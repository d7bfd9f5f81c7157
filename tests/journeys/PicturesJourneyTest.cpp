// Every picture keeps its shape and is not drawn much larger than its pixels, on the screens that show
// pictures (login, the menu's rows, a category view, the film catalogue, a catch-up catalogue, the
// radio stations and the guide) at the five screen sizes the client is made for. The driver's view
// gives each image's drawn box beside the part of its own pixels drawn into it. The catalogue's
// focus frame stays centred on its cover on each of these shapes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "JourneyFixture.h"
#include "app/AppController.h"
#include "features/guide/EPGController.h"
#include "features/menu/XmbController.h"
#include "features/vod/CategoryView.h"
#include "features/vod/CategoryViewStack.h"
#include "features/vod/VodController.h"

namespace ostrel::test {
namespace {

// Drawn boxes are whole pixels or near them, so a small picture's shape is only that close.
constexpr double kShapeTolerance = 0.02;
// Beyond this an enlarged picture shows soft; a picture held to it may pass it by float rounding.
constexpr double kMostEnlarged = 1.25;
constexpr double kRounding = 1e-4;
// Art made to be stretched over a box of any shape: the fills of the top bar and of the guide's
// column, ruler, details and now-line, the guide's channel entries, and the focus ring around a cover.
constexpr std::array<std::string_view, 8> kFrames = {"img/shared/topbar.png",
                                                     "img/shared/epg/column.png",
                                                     "img/shared/epg/ruler.png",
                                                     "img/shared/epg/details.png",
                                                     "img/shared/now-line.png",
                                                     "img/shared/epg/channel.png",
                                                     "img/shared/epg/channel-focused.png",
                                                     "img/shared/vod/focus.png"};

class PicturesJourneyTest : public JourneyFixture, public ::testing::WithParamInterface<NamedDevice> {
protected:
  void start() {
    const auto& screen = GetParam();
    startClient({screen.os, screen.width, screen.height, screen.dpi});
    run("call loadingFinished []");
  }

  // Checks every picture drawn now; `expected` names a picture that must be among them.
  void expectPicturesInShape(std::string_view screen, std::string_view expected) {
    const auto view = run("view");
    bool sawExpected = false;
    for (const auto& item : view["items"]) {
      if (!item.contains("pixels")) continue;
      const auto image = item["image"].get<std::string>();
      if (std::find(kFrames.begin(), kFrames.end(), image) != kFrames.end()) continue;
      const double w = item["w"];
      const double h = item["h"];
      const double pixelsW = item["pixels"][0];
      const double pixelsH = item["pixels"][1];
      if (w < 1 || h < 1 || pixelsW <= 0 || pixelsH <= 0) continue;
      sawExpected = sawExpected || image.find(expected) != std::string::npos;
      const auto drawn = std::to_string(w) + " x " + std::to_string(h) + " from " + std::to_string(pixelsW) + " x " +
                         std::to_string(pixelsH);
      EXPECT_NEAR((w / h) / (pixelsW / pixelsH), 1, kShapeTolerance) << screen << ": " << image << " " << drawn;
      EXPECT_LE(std::max(w / pixelsW, h / pixelsH), kMostEnlarged + kRounding)
          << screen << ": " << image << " " << drawn;
    }
    EXPECT_TRUE(sawExpected) << screen << " shows no picture of " << expected;
  }

  // The frame around the selected cover stands centred on it, whatever the screen's shape.
  void expectFocusFrameCentredOnACover() {
    const auto view = run("view");
    std::optional<nlohmann::json> frame;
    for (const auto& item : view["items"]) {
      if (item.value("image", "") == "img/shared/vod/focus.png") frame = item;
    }
    ASSERT_TRUE(frame) << "no focus frame";
    const auto centre = [](const nlohmann::json& item, const char* at, const char* size) {
      return item[at].get<double>() + item[size].get<double>() / 2;
    };
    bool centred = false;
    for (const auto& item : view["items"]) {
      if (item.value("image", "").find("/posters/") == std::string::npos) continue;
      centred = centred || (std::abs(centre(item, "x", "w") - centre(*frame, "x", "w")) < 1 &&
                            std::abs(centre(item, "y", "h") - centre(*frame, "y", "h")) < 1);
    }
    EXPECT_TRUE(centred) << "the focus frame at " << frame->dump() << " is centred on no cover";
  }

  void openService(std::string_view icon) {
    tapImageWith("services_icons/" + std::string(icon));
    run("wait 2");
  }
  void backTo(int times) {
    for (int i = 0; i < times; ++i) {
      run("back");
      run("wait 1");
    }
  }
};

TEST_P(PicturesJourneyTest, EveryScreenDrawsItsPicturesInTheirOwnShapeAndNotEnlargedBeyondTheirPixels) {
  start();
  run("wait 1");
  expectPicturesInShape("login", "backgrounds/background.png");
  expectPicturesInShape("login", "login/tv.png");
  signInByForm();
  expectPicturesInShape("menu", "services_icons/");
  expectPicturesInShape("menu's channels", "/logos/");

  openService("movies");
  expectPicturesInShape("menu's films", "/posters/");
  openEntry("Action and adventure");
  expectPicturesInShape("category view", "/posters/");
  const auto menu = AppController::getController<XmbController>();
  const auto& views = menu->window()->categoryViews()->categoryViews();
  ASSERT_FALSE(views.empty());
  views.back()->openCover(1);
  run("wait 2");
  const auto vod = AppController::getController<VodController>();
  ASSERT_TRUE(vod->window());
  EXPECT_EQ(AppController::getActiveWindow(), vod->window());
  expectPicturesInShape("catalogue", "/posters/");
  expectPicturesInShape("catalogue", "trailer_");
  expectFocusFrameCentredOnACover();
  backTo(2);

  openService("catchup");
  openEntry("Ostrel One");
  EXPECT_EQ(AppController::getActiveWindow(), vod->window()) << "the channel's programmes are open";
  expectPicturesInShape("catch-up catalogue", "/logos/");
  backTo(1);

  openService("internet-radio");
  expectPicturesInShape("menu's stations", "services_icons/internet-radio");

  const auto guide = AppController::getController<EPGController>();
  guide->index();
  run("wait 2");
  EXPECT_EQ(AppController::getActiveWindow(), guide->window());
  // The second channel's logo is a wide banner, which its square place in the column must not squeeze.
  expectPicturesInShape("guide", "/logos/2.png");
}

INSTANTIATE_TEST_SUITE_P(Screens, PicturesJourneyTest, ::testing::ValuesIn(kFiveScreens), screenName);

}  // namespace
}  // namespace ostrel::test
