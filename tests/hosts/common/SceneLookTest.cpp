// A scene of the engine drawn by the real renderer: a stretched nine-patch panel, wrapped accented
// text and a subtree faded through its parent. The picture is kept in the build folder for a look.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/NinePatch.h"
#include "engine/Quad.h"
#include "engine/TextBox.h"
#include "hosts/common/FreeTypeRasterizer.h"
#include "hosts/common/OffscreenCanvas.h"

namespace ostrel::host {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;
constexpr Rgba8 kGround{10, 15, 28, 255};

std::vector<std::uint8_t> fontFile() {
  std::ifstream in(std::filesystem::path(OSTREL_PACKAGE_DIR) / "img" / "Font.ttf", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A 40 x 40 panel: a 2 px light border around a raised fill, with rounded-off corner pixels.
TexturePtr panelTexture() {
  constexpr int kSide = 40;
  std::vector<std::uint8_t> pixels(kSide * kSide * 4);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const bool corner = (x < 2 || x >= kSide - 2) && (y < 2 || y >= kSide - 2);
      const bool border = x < 2 || y < 2 || x >= kSide - 2 || y >= kSide - 2;
      const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(border ? 0x2C : 0x1C),
                                    static_cast<std::uint8_t>(border ? 0x3A : 0x27),
                                    static_cast<std::uint8_t>(border ? 0x5A : 0x40), 255};
      auto* p = &pixels[(y * kSide + x) * 4];
      for (int i = 0; i < 4; ++i) p[i] = corner ? 0 : rgba[i];
    }
  }
  return std::make_shared<Texture>(kSide, kSide, std::move(pixels));
}

Rgba8 at(const Image& image, int x, int y) {
  const auto* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

class SceneLookTest : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::setCurrent(&engine);
    engine.setViewport(kWidth, kHeight);
    engine.setFontSource(&rasterizer, fontFile());
    ASSERT_NE(engine.font(22), nullptr) << "no font in the package";
    engine.addLayer(layer);
  }
  void TearDown() override { Engine::setCurrent(nullptr); }

  PropPtr add(std::shared_ptr<Deck> deck, Vec2 at, int priority) {
    auto prop = Prop::create(std::move(deck));
    prop->setLocation(at);
    prop->setPriority(priority);
    layer->insert(prop);
    return prop;
  }

  FreeTypeRasterizer rasterizer;
  Engine engine;
  LayerPtr layer = std::make_shared<Layer>();
  Lifetime lifetime;
  OffscreenCanvas canvas{kWidth, kHeight};
};

TEST_F(SceneLookTest, NinePatchTextAndFadeComeOutRight) {
  // A panel stretched to an odd size: the border must run unbroken and the fill must be even.
  auto panel = add(std::make_shared<NinePatch>(NinePatch::Bands{0.1f, 0.8f, 0.1f}, NinePatch::Bands{0.1f, 0.8f, 0.1f},
                                               panelTexture()),
                   {21, 17}, 100);
  panel->setScale({597.0f / NinePatch::kUnits, 203.0f / NinePatch::kUnits});

  auto text = std::make_shared<TextBox>();
  text->setFont(engine.font(22));
  text->setRect({0, 0, 300, 160});
  text->setWrap(Wrap::Word);
  text->setAlignment(AlignX::Left, AlignY::Top);
  text->setText("Zażółć gęślą jaźń. Crème brûlée à la carte, naïve façade, Ångström.");
  add(text, {41, 37}, 200);

  // The faded subtree: a parent whose colour goes to half over its two children.
  auto parent = add(nullptr, {380, 260}, 100);
  for (float dx : {0.0f, 110.0f}) {
    auto child = Prop::create(std::make_shared<Quad>(Rect{0, 0, 100, 100}));
    std::static_pointer_cast<Quad>(child->deck())->setFilled(true);
    child->setLocation({dx, 0});
    child->setPriority(200);
    child->link(Link::Location, parent);
    child->link(Link::Color, parent);
    layer->insert(child);
  }
  Animation::color(lifetime, parent, Color{0.5f, 0.5f, 0.5f, 0.5f}, Seconds(0.25));
  engine.advanceTo(1.0);

  DrawList frame;
  engine.buildFrame(frame);
  ASSERT_GE(text->lines().size(), 2u) << "the text should wrap inside 300 px";

  const auto picture = std::filesystem::path(OSTREL_BINARY_DIR) / "look" / "scene.png";
  std::filesystem::create_directories(picture.parent_path());
  ASSERT_TRUE(canvas.savePng(frame, picture, kGround)) << canvas.error();
  const auto image = canvas.render(frame, kGround);
  ASSERT_TRUE(image) << canvas.error();

  // Border pixels all along the top and left edges, across the band seams.
  for (int x = 23; x < 21 + 597 - 2; ++x) EXPECT_EQ(at(*image, x, 17).b, 0x5A) << "top border at x " << x;
  for (int y = 19; y < 17 + 203 - 2; ++y) EXPECT_EQ(at(*image, 21, y).b, 0x5A) << "left border at y " << y;
  // The fill is one colour where no text lies.
  EXPECT_EQ(at(*image, 600, 200).g, 0x27);
  EXPECT_EQ(at(*image, 25 + 597 / 2, 180).g, 0x27);

  // Text: some glyph pixels come out nearly white, none darker than the fill behind them.
  int bright = 0;
  for (int y = 37; y < 37 + 80; ++y) {
    for (int x = 41; x < 341; ++x) {
      const auto p = at(*image, x, y);
      if (p.r > 230) ++bright;
      EXPECT_GE(p.g, 0x27 - 1) << "dark fringe at " << x << "," << y;
    }
  }
  EXPECT_GT(bright, 200);

  // Half white over the ground: (255 + ground) / 2 on each channel, for both children.
  for (int x : {430, 540}) {
    const auto p = at(*image, x, 310);
    EXPECT_NEAR(p.r, (255 + kGround.r) / 2, 2);
    EXPECT_NEAR(p.b, (255 + kGround.b) / 2, 2);
  }
}

}  // namespace
}  // namespace ostrel::host
