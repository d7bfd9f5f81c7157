/*
 * Builds frames from a small scene and checks the draw list that comes out: vertices, batches,
 * items and released textures, along with the engine's counters. The fixture owns one engine with
 * a 1280 x 800 viewport and one listed layer. Tests put props into that layer and call frame(),
 * which builds a new list from the scene as it stands. Building a frame also settles what had
 * changed, and the test of frameNeeded() depends on that.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include "engine/FakeFont.h"
#include "engine/NinePatch.h"
#include "engine/Quad.h"
#include "engine/TextBox.h"

namespace ostrel {
namespace {

TexturePtr texture(int w, int h, std::string source = "img/t.png") {
  // The cast comes first so that the whole product is computed in size_t. Every byte is 255, so
  // the picture is opaque white and is not culled as transparent.
  auto t = std::make_shared<Texture>(w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4, 255));
  t->setSource(std::move(source));
  return t;
}

class FrameTest : public ::testing::Test {
protected:
  FrameTest() {
    engine.setViewport(1280, 800);
    engine.addLayer(layer);
  }
  PropPtr add(std::shared_ptr<Deck> deck, Vec2 at = {}) {
    auto p = Prop::create(std::move(deck));
    p->setLocation(at);
    layer->insert(p);
    return p;
  }
  // Counters read from engine.stats() afterwards belong to this build, so read them before calling
  // it again.
  DrawList frame() {
    DrawList list;
    engine.buildFrame(list);
    return list;
  }

  Engine engine;
  // add() reads this member at each call, so a test may swap in another layer, as the fit test
  // does for each case.
  LayerPtr layer = std::make_shared<Layer>();
};

TEST_F(FrameTest, NinePatchKeepsCornersAndLeavesNoGapsAtOddSizes) {
  auto patch = std::make_shared<NinePatch>(NinePatch::Bands{0.15f, 0.7f, 0.15f}, NinePatch::Bands{0.15f, 0.7f, 0.15f},
                                           texture(20, 20));
  for (const Vec2 size : {Vec2{201, 77}, Vec2{33, 13}, Vec2{8, 9}}) {
    // The fractional location makes the whole-pixel checks below mean something: unrounded, the
    // left edge would be at 10.3.
    auto p = add(patch, {10.3f, 20.7f});
    p->setScale({size.x / NinePatch::kUnits, size.y / NinePatch::kUnits});
    const auto list = frame();
    // Each size needs a frame of its own; a patch left in the layer would add its 16 vertices to
    // the next list.
    layer->remove(*p);
    // One grid of 4 x 4 shared vertices: neighbouring pieces cannot part.
    ASSERT_EQ(list.vertices.size(), 16u);
    // Nine pieces of two triangles, three indices each: 9 x 2 x 3 = 54.
    ASSERT_EQ(list.indices.size(), 54u);
    std::vector<float> x, y;
    for (int i = 0; i < 4; ++i) {
      x.push_back(list.vertices[i].x);      // the top row
      y.push_back(list.vertices[i * 4].y);  // the left column
    }
    for (const auto& v : list.vertices) {
      EXPECT_EQ(v.x, std::round(v.x));
      EXPECT_EQ(v.y, std::round(v.y));
    }
    // Rounding the edges can change the size by up to a pixel, hence the tolerance.
    EXPECT_NEAR(x[3] - x[0], size.x, 1);
    EXPECT_NEAR(y[3] - y[0], size.y, 1);
    // Two 6 px corners need 12 px, so the 8 px wide patch skips these checks and is held only to
    // the order of its edges.
    if (size.x >= 12) {
      EXPECT_EQ(x[1] - x[0], 6);  // 0.15 of 40 units stays 6 px
      EXPECT_EQ(x[3] - x[2], 6);
    }
    EXPECT_LE(x[1], x[2]);  // too small for both corners: they shrink and meet
  }
}

TEST_F(FrameTest, CullsWhatIsOffScreenHiddenOrTransparent) {
  auto shared = texture(4, 4);
  auto deck = std::make_shared<Quad>(Rect{0, 0, 100, 100}, shared);
  add(deck, {0, 0});
  add(deck, {2000, 0});                    // off the screen
  add(deck, {100, 0})->setVisible(false);  // hidden
  add(deck, {200, 0})->setColor({0, 0, 0, 0});
  add(deck, {-50, 750});  // partly on the screen
  const auto list = frame();
  // Of the five props the first and the last are drawn. The last covers x from -50 to 50 and y
  // from 750 to 850, so part of it lies inside the 1280 x 800 viewport.
  EXPECT_EQ(engine.stats().drawn, 2u);
  EXPECT_EQ(engine.stats().culled, 3u);
  EXPECT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items[0].image, "img/t.png");
}

// A picture in a box of another shape: stretched, whole and centred (never beyond 1.25 times its
// pixels), or filling the box with its middle; the item tells the box drawn and the pixels in it.
TEST_F(FrameTest, APictureMeetsABoxOfAnotherShapeByItsFit) {
  struct Case {
    const char* what;
    Quad::Fit fit;
    int pictureWidth, pictureHeight;
    Rect box;
    Vec2 scale;
    Rect drawn;  // on the screen
    float texelWidth, texelHeight;
  };
  // Contain takes the smaller ratio: 400 x 600 in a 120 px square gives min(0.3, 0.2) = 0.2, so 80
  // x 120, centred from x = 20. With 100 x 100 in 300 x 200 the ratio 2 is capped at 1.25, giving
  // 125 px a side. Cover takes the larger: 1280 x 800 over 2048 x 1536 gives max(1.6, 1.92) =
  // 1.92, so 2048 / 1.92 = 1066.67 texels of the width are used.
  const Case cases[] = {
      {"a frame stretches", Quad::Fit::Stretch, 80, 80, {0, 0, 400, 40}, {1, 1}, {0, 0, 400, 40}, 80, 80},
      {"a poster in a square", Quad::Fit::Contain, 400, 600, {0, 0, 120, 120}, {1, 1}, {20, 0, 100, 120}, 400, 600},
      {"a logo in a poster's box", Quad::Fit::Contain, 256, 256, {0, 0, 200, 300}, {1, 1}, {0, 50, 200, 250}, 256, 256},
      {"as drawn, scale included", Quad::Fit::Contain, 100, 100, {0, 0, 50, 100}, {2, 1}, {0, 0, 100, 100}, 100, 100},
      {"no more than 1.25 times",
       Quad::Fit::Contain,
       100,
       100,
       {0, 0, 300, 200},
       {1, 1},
       {87.5, 37.5, 212.5, 162.5},
       100,
       100},
      {"16:10 over 4:3", Quad::Fit::Cover, 1280, 800, {0, 0, 2048, 1536}, {1, 1}, {0, 0, 2048, 1536}, 1066.67f, 800},
      {"16:10 over 20:9", Quad::Fit::Cover, 1280, 800, {0, 0, 2400, 1080}, {1, 1}, {0, 0, 2400, 1080}, 1280, 576},
  };
  // The widest box is 2400 px, so the fixture's viewport would not hold every case whole.
  engine.setViewport(4000, 4000);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new layer for each case leaves exactly one item in the list.
    engine.removeLayer(*layer);
    layer = std::make_shared<Layer>();
    engine.addLayer(layer);
    auto quad = std::make_shared<Quad>(c.box, texture(c.pictureWidth, c.pictureHeight));
    quad->setFit(c.fit);
    add(quad)->setScale(c.scale);
    const auto list = frame();
    ASSERT_EQ(list.items.size(), 1u);
    const auto& item = list.items[0];
    EXPECT_NEAR(item.x, c.drawn.x0, 0.01);
    EXPECT_NEAR(item.y, c.drawn.y0, 0.01);
    EXPECT_NEAR(item.w, c.drawn.width(), 0.01);
    EXPECT_NEAR(item.h, c.drawn.height(), 0.01);
    EXPECT_NEAR(item.texelWidth, c.texelWidth, 0.01);
    EXPECT_NEAR(item.texelHeight, c.texelHeight, 0.01);
  }
}

TEST_F(FrameTest, NeighboursWithOneTextureAreOneBatch) {
  auto a = texture(2, 2, "a.png"), b = texture(2, 2, "b.png");
  add(std::make_shared<Quad>(Rect{0, 0, 10, 10}, a));
  add(std::make_shared<Quad>(Rect{0, 0, 10, 10}, a), {20, 0});
  add(std::make_shared<Quad>(Rect{0, 0, 10, 10}, b), {40, 0});
  auto ownTexture = add(std::make_shared<Quad>(Rect{0, 0, 10, 10}, b), {60, 0});
  ownTexture->setTexture(a);  // the visual's texture wins over its deck's
  const auto list = frame();
  // The draw order is a, a, b, a. The first two merge into 2 x 6 = 12 indices; the last cannot
  // join them, because that would move it ahead of the b quads.
  ASSERT_EQ(list.batches.size(), 3u);
  EXPECT_EQ(list.batches[0].indexCount, 12u);
  EXPECT_EQ(list.batches[2].texture, a.get());
  EXPECT_EQ(engine.stats().batches, 3u);
}

TEST_F(FrameTest, FrameNeededOnlyAfterAVisibleChange) {
  auto p = add(std::make_shared<Quad>(Rect{0, 0, 10, 10}, texture(1, 1)));
  EXPECT_TRUE(engine.frameNeeded());
  // Building the frame is what clears the need for one; moving the clock with nothing scheduled
  // does not bring it back.
  frame();
  EXPECT_FALSE(engine.frameNeeded());
  engine.advanceTo(5);
  EXPECT_FALSE(engine.frameNeeded());
  EXPECT_EQ(engine.nextWakeup(), std::nullopt);

  p->setLocation({1, 1});
  EXPECT_TRUE(engine.frameNeeded());
  frame();
  // A change in a layer that is not listed is nobody's frame.
  auto hidden = std::make_shared<Layer>();
  auto q = Prop::create(std::make_shared<Quad>(Rect{0, 0, 1, 1}));
  hidden->insert(q);
  q->setLocation({3, 3});
  EXPECT_FALSE(engine.frameNeeded());
  engine.addLayer(hidden);
  EXPECT_TRUE(engine.frameNeeded());
}

TEST_F(FrameTest, OverlaysStayOnTopAndLayersDrawInListOrder) {
  auto overlay = std::make_shared<Layer>();
  overlay->setOverlay(true);
  auto screen = std::make_shared<Layer>();
  engine.addLayer(overlay);
  engine.addLayer(screen);
  engine.addLayer(layer);  // already listed: stays
  // The overlay was added before the screen layer and still comes after it, so a plain layer is
  // placed ahead of the overlays. Later layers are drawn over earlier ones.
  EXPECT_EQ(engine.layers(), (std::vector<LayerPtr>{layer, screen, overlay}));

  overlay->insert(Prop::create(std::make_shared<Quad>(Rect{0, 0, 1, 1}, texture(1, 1, "top.png"))));
  screen->insert(Prop::create(std::make_shared<Quad>(Rect{0, 0, 1, 1}, texture(1, 1, "screen.png"))));
  auto bottom = Prop::create(std::make_shared<Quad>(Rect{0, 0, 1, 1}, texture(1, 1, "bottom.png")));
  bottom->setPriority(1000);  // priorities order a layer, not the list
  layer->insert(bottom);
  const auto list = frame();
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[0].image, "bottom.png");
  EXPECT_EQ(list.items[2].image, "top.png");
}

TEST_F(FrameTest, ReportsReleasedTexturesAndTextItems) {
  testing::FakeRasterizer rasterizer;
  // The fake rasteriser refuses only an empty file and ignores the content, so one byte is enough
  // for a font.
  engine.setFontSource(&rasterizer, {1});
  auto box = std::make_shared<TextBox>();
  box->setFont(engine.font(12));
  box->setRect({0, 0, 300, 20});
  box->setText("Crème brûlée");
  add(box, {5, 5});
  Texture::Id gone = 0;
  {
    // The texture dies at the end of this block without having been drawn. Its id is copied out
    // first, because the next list must still name it as released.
    auto t = texture(1, 1);
    gone = t->id();
  }
  const auto list = frame();
  EXPECT_NE(std::find(list.released.begin(), list.released.end(), gone), list.released.end());
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].text, "Crème brûlée");
  EXPECT_EQ(list.items[0].x, 5);
}

}  // namespace
}  // namespace ostrel
