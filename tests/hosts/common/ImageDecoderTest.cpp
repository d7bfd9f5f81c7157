#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "hosts/common/SdlImageDecoder.h"

namespace ostrel::host {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Saves a 4 x 2 picture, left half `left`, right half `right` (straight RGBA), through SDL_image.
Bytes makeImage(bool jpeg, std::array<std::uint8_t, 4> left, std::array<std::uint8_t, 4> right) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      auto* p = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
      const auto& c = x < 2 ? left : right;
      std::copy(c.begin(), c.end(), p);
    }
  }
  // A name of this process's own: tests run side by side, and in more than one build at once.
  const auto file = std::filesystem::temp_directory_path() /
                    ("ostrel-decode-" + std::to_string(::getpid()) + (jpeg ? ".jpg" : ".png"));
  const int saved = jpeg ? IMG_SaveJPG(surface, file.c_str(), 100) : IMG_SavePNG(surface, file.c_str());
  SDL_FreeSurface(surface);
  EXPECT_EQ(saved, 0) << SDL_GetError();
  std::ifstream in(file, std::ios::binary);
  Bytes bytes{std::istreambuf_iterator<char>(in), {}};
  std::filesystem::remove(file);
  return bytes;
}

TEST(SdlImageDecoder, PngComesOutPremultiplied) {
  const auto image = SdlImageDecoder().decode(makeImage(false, {255, 0, 0, 128}, {10, 200, 30, 255}));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 4);
  EXPECT_EQ(image->height, 2);
  ASSERT_EQ(image->pixels.size(), 4u * 2 * 4);
  EXPECT_EQ(Bytes(image->pixels.begin(), image->pixels.begin() + 4), (Bytes{128, 0, 0, 128}));
  EXPECT_EQ(Bytes(image->pixels.begin() + 12, image->pixels.begin() + 16), (Bytes{10, 200, 30, 255}));
}

TEST(SdlImageDecoder, JpegIsOpaque) {
  const auto image = SdlImageDecoder().decode(makeImage(true, {40, 90, 200, 255}, {40, 90, 200, 255}));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 4);
  EXPECT_NEAR(image->pixels[0], 40, 6);
  EXPECT_NEAR(image->pixels[1], 90, 6);
  EXPECT_NEAR(image->pixels[2], 200, 6);
  EXPECT_EQ(image->pixels[3], 255);
}

// A PNG signature and header chunk claiming the size; no pixel data follows.
Bytes pngHeader(std::uint32_t width, std::uint32_t height) {
  Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (const auto value : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
  return bytes;
}

TEST(SdlImageDecoder, RefusesWhatIsNoImageOrAbsurdlyLarge) {
  const Bytes good = makeImage(false, {1, 2, 3, 255}, {1, 2, 3, 255});
  const Bytes jpegBomb = {0xFF, 0xD8, 0xFF, 0xC0, 0, 17, 8, 0xFF, 0xFF, 0xFF, 0xFF, 3, 1, 0x22, 0, 2, 0x11, 1};
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"text", {'<', 'h', 't', 'm', 'l', '>'}},
      {"png 100000 x 100000", pngHeader(100000, 100000)},
      {"png wider than the limit", pngHeader(ImageDecoder::kMaxSide + 1, 1)},
      {"png of zero height", pngHeader(16, 0)},
      {"jpeg 65535 x 65535", jpegBomb},
      {"png cut short", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
  };
  for (const auto& c : cases) EXPECT_FALSE(SdlImageDecoder().decode(c.bytes)) << c.name;

  const auto claimed = SdlImageDecoder::peekSize(pngHeader(100000, 100000));
  ASSERT_TRUE(claimed);
  EXPECT_EQ(claimed->width, 100000);
  const auto jpegClaimed = SdlImageDecoder::peekSize(jpegBomb);
  ASSERT_TRUE(jpegClaimed);
  EXPECT_EQ(jpegClaimed->height, 65535);
}

}  // namespace
}  // namespace ostrel::host
