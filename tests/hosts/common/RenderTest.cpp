/*
 * Draws small lists of quads into a 32 by 32 offscreen canvas and checks the pixels and the
 * renderer's counters that come back. A test fills a DrawList through addQuad, renders it over a
 * ground colour and compares single pixels with a small tolerance. The fixture renders an empty
 * list first, because a canvas has no renderer before its first picture and several tests read
 * counters from it. Batches hold plain pointers to textures, so a texture must outlive each render
 * of a list that names it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "hosts/common/OffscreenCanvas.h"
#include "hosts/common/SdlImageDecoder.h"
#include "hosts/common/SdlRenderer.h"

namespace ostrel::host {
namespace {

// Divides evenly by 2 and 4, so half and quarter quads end on whole pixels, at 16 and 8.
constexpr int kSide = 32;

struct Colour {
  std::uint8_t r, g, b, a;
};

// Adds an axis-aligned quad as its own batch; colour already premultiplied.
void addQuad(DrawList& list, float x, float y, float w, float h, Colour c, const Texture* texture = nullptr) {
  // Indices count from the start of the shared vertex array, so this is read before the corners
  // are added. A second quad gets first = 4 and the indices 4, 5, 6, 4, 6, 7.
  const auto first = static_cast<std::int32_t>(list.vertices.size());
  // The last two numbers of a corner are texture coordinates; running from 0 to 1, they stretch
  // the whole texture over the quad.
  const float corners[4][4] = {{x, y, 0, 0}, {x + w, y, 1, 0}, {x + w, y + h, 1, 1}, {x, y + h, 0, 1}};
  for (const auto& corner : corners) {
    list.vertices.push_back({corner[0], corner[1], c.r, c.g, c.b, c.a, corner[2], corner[3]});
  }
  const auto firstIndex = static_cast<std::uint32_t>(list.indices.size());
  for (const int i : {0, 1, 2, 0, 2, 3}) list.indices.push_back(first + i);
  list.batches.push_back({texture, firstIndex, 6});
}

// Rows follow each other with four bytes a pixel: at width 32, pixel (4, 4) starts at byte (4 * 32
// + 4) * 4 = 528. The caller keeps x and y inside the image.
Colour pixel(const Image& image, int x, int y) {
  const auto* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// The default tolerance takes up the rounding of blending in 8 bits; a caller that expects exact
// bytes passes 0.
void expectNear(Colour actual, Colour expected, int tolerance = 2) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

class RenderTest : public ::testing::Test {
protected:
  void SetUp() override {
    canvas = std::make_unique<OffscreenCanvas>(kSide, kSide);
    DrawList nothing;
    // A fatal failure in SetUp keeps googletest from running the test body, so the bodies can use
    // renderer() without a null check.
    if (!canvas->render(nothing)) GTEST_FAIL() << canvas->error();
  }
  std::unique_ptr<OffscreenCanvas> canvas;
};

TEST(OffscreenCanvasStart, StartsGlOnlyForTheFirstPicture) {
  OffscreenCanvas canvas(8, 8);
  EXPECT_FALSE(canvas.started());
  EXPECT_EQ(canvas.renderer(), nullptr);
  ASSERT_TRUE(canvas.render(DrawList{})) << canvas.error();
  EXPECT_TRUE(canvas.started());
}

TEST_F(RenderTest, HalfWhiteOverColourBlendsPremultiplied) {
  DrawList list;
  addQuad(list, 0, 0, kSide, kSide, {200, 0, 0, 255});
  addQuad(list, 0, 0, kSide / 2.0f, kSide, {128, 128, 128, 128});  // white at half alpha
  // The opaque red quad covers the whole ground, so its blue of 40 must not show at x 24.
  const auto image = canvas->render(list, {0, 0, 40, 255});
  ASSERT_TRUE(image) << canvas->error();
  // Red is 128 + 99.6, about 228; green and blue have nothing beneath them and stay 128; alpha is
  // 128 + 127 = 255.
  expectNear(pixel(*image, 4, 4), {228, 128, 128, 255});  // 128 + 200 * 127/255
  expectNear(pixel(*image, 24, 4), {200, 0, 0, 255});
  EXPECT_EQ(canvas->renderer()->drawCalls(), 2);
}

TEST_F(RenderTest, ScaledTextureEdgeHasNoDarkFringe) {
  // Opaque white beside fully transparent: a straight-alpha blend would darken the filtered middle.
  Texture edge(2, 1, {255, 255, 255, 255, 0, 0, 0, 0});
  DrawList list;
  addQuad(list, 0, 0, kSide, kSide, {255, 255, 255, 255}, &edge);
  const auto image = canvas->render(list, {255, 255, 255, 255});
  ASSERT_TRUE(image) << canvas->error();
  // Half way between the two texels the filter gives about 128 in all four channels, and over
  // white that is 128 + 255 * 127/255 = 255. Every column therefore stays white, wherever the
  // filter mixes.
  for (int x = 0; x < kSide; ++x) expectNear(pixel(*image, x, kSide / 2), {255, 255, 255, 255});
}

TEST_F(RenderTest, TextureIsUploadedOnceAndAgainWhenItsVersionChanges) {
  std::vector<std::uint8_t> colour{255, 0, 0, 255};
  // The callback reads the vector by reference, so a later change of colour is what the next call
  // returns.
  auto texture = std::make_unique<Texture>(1, 1, [&colour] { return colour; });
  DrawList list;
  addQuad(list, 0, 0, kSide, kSide, {255, 255, 255, 255}, texture.get());
  auto* renderer = canvas->renderer();
  // Uploads are compared with this count, so what the renderer uploaded earlier does not matter.
  const auto before = renderer->uploads();

  auto image = canvas->render(list);
  ASSERT_TRUE(image);
  expectNear(pixel(*image, 8, 8), {255, 0, 0, 255});
  ASSERT_TRUE(canvas->render(list));
  EXPECT_EQ(renderer->uploads(), before + 1);

  colour = {0, 255, 0, 255};
  // Marks the copy on the GPU as out of date; the next render asks the callback again and uploads
  // a second time.
  texture->changed();
  image = canvas->render(list);
  ASSERT_TRUE(image);
  expectNear(pixel(*image, 8, 8), {0, 255, 0, 255});
  EXPECT_EQ(renderer->uploads(), before + 2);

  // The id is read while the texture lives. The old list still points at the destroyed texture, so
  // a new list carries the id that tells the renderer to drop its copy.
  const auto id = texture->id();
  const auto count = renderer->textureCount();
  texture.reset();
  DrawList released;
  released.released.push_back(id);
  ASSERT_TRUE(canvas->render(released));
  EXPECT_EQ(renderer->textureCount(), count - 1);
}

TEST_F(RenderTest, AnUploadedPictureLetsGoOfItsPixelsAndIsMadeAgainForANewStart) {
  int reloads = 0;
  // This texture has both pixels and a way to make them again. The first upload takes the given
  // pixels, so the callback is not called for it.
  Texture picture(1, 1, {0, 0, 255, 255}, [&reloads] {
    ++reloads;
    return std::vector<std::uint8_t>{0, 0, 255, 255};
  });
  Texture atlas(1, 1, {255, 0, 0, 255});
  DrawList list;
  addQuad(list, 0, 0, kSide / 2.0f, kSide, {255, 255, 255, 255}, &picture);
  addQuad(list, kSide / 2.0f, 0, kSide / 2.0f, kSide, {255, 255, 255, 255}, &atlas);

  ASSERT_TRUE(canvas->render(list));
  EXPECT_FALSE(picture.holdsPixels());
  EXPECT_TRUE(atlas.holdsPixels()) << "pixels with no way back stay";
  ASSERT_TRUE(canvas->render(list));
  EXPECT_EQ(reloads, 0) << "a texture on the GPU is not made again to be drawn";

  // With its copies forgotten, the renderer must upload both again: picture through its callback,
  // atlas from the pixels it kept.
  canvas->renderer()->forgetTextures();
  const auto image = canvas->render(list);
  ASSERT_TRUE(image);
  EXPECT_EQ(reloads, 1);
  expectNear(pixel(*image, 4, 4), {0, 0, 255, 255});
  expectNear(pixel(*image, 24, 4), {255, 0, 0, 255});

  // A change of what a picture is made from is made and uploaded once; pixels with no way back stay.
  picture.changed();
  atlas.changed();
  ASSERT_TRUE(canvas->render(list));
  // The second render finds the new copy in place, so reloads goes from 1 to 2 and not to 3.
  ASSERT_TRUE(canvas->render(list));
  EXPECT_EQ(reloads, 2);
  EXPECT_FALSE(picture.holdsPixels());
  EXPECT_TRUE(atlas.holdsPixels());
}

TEST_F(RenderTest, APictureDrawnSmallIsCopiedSmallAndAgainLargerOnceDrawnLarger) {
  const std::vector<std::uint8_t> blue = [] {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < kSide * kSide; ++i) pixels.insert(pixels.end(), {0, 0, 255, 255});
    return pixels;
  }();
  int reloads = 0;
  Texture picture(kSide, kSide, blue, [&] {
    ++reloads;
    return blue;
  });
  // Beside picture stand two textures that must not be copied small: one without a callback, one
  // told to keep its full size.
  Texture kept(kSide, kSide, blue);
  Texture packed(kSide, kSide, [&] { return blue; });
  packed.keepFullSize();
  // At side 8 the three quads cover x 0 to 24. At side 32 the second and third begin at 32 and 64,
  // outside the canvas, which leaves picture the only one in view.
  const auto drawnAt = [&](float side) {
    DrawList list;
    addQuad(list, 0, 0, side, side, {255, 255, 255, 255}, &picture);
    addQuad(list, side, 0, side, side, {255, 255, 255, 255}, &kept);
    addQuad(list, 2 * side, 0, side, side, {255, 255, 255, 255}, &packed);
    return list;
  };
  auto* renderer = canvas->renderer();

  auto image = canvas->render(drawnAt(kSide / 4.0f));
  ASSERT_TRUE(image);
  EXPECT_EQ(renderer->copySize(picture.id()), std::pair(kSide / 4, kSide / 4));
  EXPECT_EQ(renderer->copySize(kept.id()), std::pair(kSide, kSide)) << "pixels with no way back are copied whole";
  EXPECT_EQ(renderer->copySize(packed.id()), std::pair(kSide, kSide)) << "packed glyphs are copied whole";
  expectNear(pixel(*image, 4, 4), {0, 0, 255, 255});

  // The 8 by 8 copy is too small for this size and the pixels were let go, so the callback runs
  // once to make the full copy.
  ASSERT_TRUE(canvas->render(drawnAt(kSide)));
  EXPECT_EQ(renderer->copySize(picture.id()), std::pair(kSide, kSide));
  EXPECT_EQ(reloads, 1);
  ASSERT_TRUE(canvas->render(drawnAt(kSide / 4.0f)));
  EXPECT_EQ(renderer->copySize(picture.id()), std::pair(kSide, kSide)) << "a larger copy stays";
  EXPECT_EQ(reloads, 1);
}

TEST_F(RenderTest, TintsTexturesByTheVertexColour) {
  Texture white(1, 1, {255, 255, 255, 255});
  DrawList list;
  addQuad(list, 0, 0, kSide, kSide, {0, 0, 128, 128}, &white);  // blue at half alpha
  const auto image = canvas->render(list, {255, 0, 0, 255});
  ASSERT_TRUE(image);
  // The white texel leaves the vertex colour as it is; over red that gives 255 * 127/255 = 127
  // red, 128 blue and full alpha.
  expectNear(pixel(*image, 8, 8), {127, 0, 128, 255});
}

TEST_F(RenderTest, SavesThePictureAsPng) {
  DrawList list;
  addQuad(list, 0, 0, kSide, kSide / 2.0f, {10, 20, 30, 255});
  // The process id keeps test runs at the same time from writing the same file.
  const auto file =
      std::filesystem::temp_directory_path() / ("ostrel-render-test-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(canvas->savePng(list, file, {250, 250, 250, 255})) << canvas->error();
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::filesystem::remove(file);
  const auto image = SdlImageDecoder().decode(bytes);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, kSide);
  // PNG loses nothing and both colours are opaque, so the bytes must match exactly. Row 1 lies in
  // the quad and row 30 on the ground; a flipped picture would swap them.
  expectNear(pixel(*image, 1, 1), {10, 20, 30, 255}, 0);  // top rows stay on top
  expectNear(pixel(*image, 1, kSide - 2), {250, 250, 250, 255}, 0);
}

}  // namespace
}  // namespace ostrel::host
