// Every picture is drawn whole, keeps its shape and is not drawn much larger than its pixels, on the
// screens that show pictures (login, the menu's rows, a category view, the film catalogue, a catch-up
// catalogue, the radio stations and the guide), reached by touches at the five screen sizes the
// client is made for. The driver's view gives each image's drawn box beside the part of its pixels
// drawn into it; the picture's own size is read from its file. Only the background covers the screen
// and so shows a part of itself. The catalogue's focus frame stays centred on its cover on each of
// these shapes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "JourneyFixture.h"
#include "app/AppController.h"
#include "features/guide/EPGController.h"
#include "features/vod/VodController.h"

namespace ostrel::test {
namespace {

// Drawn boxes are whole pixels or near them, so a small picture's shape is only that close.
constexpr double kShapeTolerance = 0.02;
// Beyond this an enlarged picture shows soft; a picture held to it may pass it by float rounding.
constexpr double kMostEnlarged = 1.25;
constexpr double kRounding = 1e-4;
// The drawn part of a whole picture is its size but for float rounding.
constexpr double kWholePixel = 0.5;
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
// The screen's background, drawn over the whole screen in its shape and so cut to the screen's.
constexpr std::string_view kBackground = "/backgrounds/background.png";

// A PNG's width and height, from its header: the picture's own pixels, whatever the client made of it.
std::optional<std::pair<double, double>> pngSize(const std::filesystem::path& file) {
  constexpr std::streamoff kWidthAt = 16;  // after the signature and the header chunk's length and name
  std::ifstream in(file, std::ios::binary);
  unsigned char size[8] = {};
  if (!in.seekg(kWidthAt) || !in.read(reinterpret_cast<char*>(size), sizeof size)) return std::nullopt;
  const auto bigEndian = [&](int at) {
    return double((std::uint32_t(size[at]) << 24) | (std::uint32_t(size[at + 1]) << 16) |
                  (std::uint32_t(size[at + 2]) << 8) | std::uint32_t(size[at + 3]));
  };
  return std::pair{bigEndian(0), bigEndian(4)};
}

class PicturesJourneyTest : public JourneyFixture, public ::testing::WithParamInterface<NamedDevice> {
protected:
  void start() {
    const auto& screen = GetParam();
    startClient({screen.os, screen.width, screen.height, screen.dpi});
    run("call loadingFinished []");
  }

  // The sizes of the files a picture may be drawn from: the operator's media, or the package's art
  // with its sharper twice-as-large file where there is one.
  std::vector<std::pair<double, double>> ownSizes(const std::string& image) const {
    const auto media = served.publicBase() + "/media/";
    std::vector<std::filesystem::path> files;
    if (image.starts_with(media)) {
      files.push_back(std::filesystem::path(OSTREL_BINARY_DIR) / "demo-media" / image.substr(media.size()));
    } else {
      const auto file = std::filesystem::path(OSTREL_PACKAGE_DIR) / image;
      files.push_back(file);
      files.push_back(std::filesystem::path(file).replace_extension().concat("@2x.png"));
    }
    std::vector<std::pair<double, double>> sizes;
    for (const auto& file : files) {
      if (const auto size = pngSize(file)) sizes.push_back(*size);
    }
    return sizes;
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
      if (w < 1 || h < 1) continue;
      sawExpected = sawExpected || image.find(expected) != std::string::npos;
      const double drawnW = item["pixels"][0];
      const double drawnH = item["pixels"][1];
      const auto own = ownSizes(image);
      if (own.empty()) {
        ADD_FAILURE() << screen << ": " << image << " is drawn from no picture of its own";
        continue;
      }
      const auto drawn = std::to_string(w) + " x " + std::to_string(h) + " from " + std::to_string(drawnW) + " x " +
                         std::to_string(drawnH) + " of " + std::to_string(own.front().first) + " x " +
                         std::to_string(own.front().second);
      // The background shows the part of it under the screen; any other picture shows all of one of
      // its files.
      if (!image.ends_with(kBackground)) {
        EXPECT_TRUE(std::any_of(own.begin(), own.end(),
                                [&](const auto& size) {
                                  return std::abs(drawnW - size.first) < kWholePixel &&
                                         std::abs(drawnH - size.second) < kWholePixel;
                                }))
            << screen << ": " << image << " is cut: " << drawn;
      }
      const double pixelsW = drawnW;
      const double pixelsH = drawnH;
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

TEST_P(PicturesJourneyTest, EveryScreenDrawsItsPicturesWholeInTheirOwnShapeAndNotEnlargedBeyondTheirPixels) {
  start();
  run("wait 1");
  expectPicturesInShape("login", "backgrounds/background.png");
  expectPicturesInShape("login", "login/tv.png");
  signInByForm();
  expectPicturesInShape("menu", "services_icons/");
  expectPicturesInShape("menu's channels", "/logos/");

  // The menu opens on the TV service, whose column holds the guide.
  openEntry("TV-Guide");
  run("wait 2");
  const auto guide = AppController::getController<EPGController>();
  ASSERT_EQ(AppController::getActiveWindow(), guide->window()) << "the guide's entry opens the guide";
  // The second channel's logo is a wide banner, which its square place in the column must not squeeze.
  expectPicturesInShape("guide", "/logos/2.png");
  backTo(1);

  openService("movies");
  expectPicturesInShape("menu's films", "/posters/");
  openEntry("Action and adventure");
  expectPicturesInShape("category view", "/posters/");
  const auto vod = AppController::getController<VodController>();
  const auto covers = coverRow();
  ASSERT_FALSE(covers.empty()) << "the category view shows its row of covers";
  run("tap " + std::to_string(covers.front().first) + " " + std::to_string(covers.front().second));
  run("wait 2");
  ASSERT_TRUE(vod->window());
  ASSERT_EQ(AppController::getActiveWindow(), vod->window()) << "a tap on a cover opens the catalogue";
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
}

INSTANTIATE_TEST_SUITE_P(Screens, PicturesJourneyTest, ::testing::ValuesIn(kFiveScreens), screenName);

}  // namespace
}  // namespace ostrel::test
