#include "ui/RenderMgr.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Quad.h"

namespace ostrel {
namespace {

constexpr float kScreenWidth = 1280;
constexpr float kScreenHeight = 800;

TexturePtr texture() { return std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>(4, 0xff)); }

class RenderMgrTest : public testing::Test {
protected:
  RenderCtxPtr window(const std::string& name, bool overlay = false) {
    auto& ctx = windows[name];
    if (!ctx) {
      ctx = RenderCtx::create();
      ctx->addLayer();
      ctx->ownLayer()->setOverlay(overlay);
    }
    return ctx;
  }
  // The list bottom first, by window name.
  std::string order() const {
    std::string out;
    for (const auto& layer : engine.layers()) {
      if (!out.empty()) out += ' ';
      out += nameOf(layer);
    }
    return out;
  }
  std::string nameOf(const LayerPtr& layer) const {
    if (layer == manager.mainLayer()) return "main";
    for (const auto& [name, ctx] : windows) {
      if (ctx->ownLayer() == layer) return name;
    }
    return "?";
  }

  Engine engine;
  // The screen is known before the manager is made, as at start-up.
  bool screenOpened = (engine.setViewport(kScreenWidth, kScreenHeight), true);
  std::map<std::string, TexturePtr> images{{"img/tablet/backgrounds/background.png", texture()}};
  RenderMgr manager{engine, std::make_shared<Layer>(), [this](std::string_view path) {
                      const auto found = images.find(std::string(path));
                      return found == images.end() ? nullptr : found->second;
                    }};
  std::map<std::string, RenderCtxPtr> windows;
};

struct Show {
  std::string name;
  bool overlay = false;
};

struct OrderCase {
  const char* what;
  std::vector<Show> shows;
  const char* order;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.what; }

class RenderMgrOrderTest : public RenderMgrTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(RenderMgrOrderTest, ScreensStayBelowOverlays) {
  for (const auto& show : GetParam().shows) manager.addRenderCtx(*window(show.name, show.overlay));
  EXPECT_EQ(order(), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, RenderMgrOrderTest,
    testing::Values(
        OrderCase{"a screen after an overlay goes beneath it", {{"topBar", true}, {"screen"}}, "main screen topBar"},
        OrderCase{"a new screen goes above the screens, an overlay above everything",
                  {{"home"}, {"topBar", true}, {"popup", true}, {"guide"}, {"loading", true}},
                  "main home guide topBar popup loading"},
        OrderCase{"a layer already listed is not moved",
                  {{"home"}, {"topBar", true}, {"popup", true}, {"home"}, {"topBar", true}},
                  "main home topBar popup"}));

TEST_F(RenderMgrTest, ShowingAWindowFillsItsLayerAndHidingKeepsIt) {
  // A window lists its own visuals while it is built, and gets its layer at the end.
  auto home = RenderCtx::create();
  const auto early = Prop::create();
  home->addProp(early);
  home->addLayer();
  windows["home"] = home;
  auto row = RenderCtx::create();
  const auto nested = Prop::create();
  row->addProp(nested);
  home->addSubCtx(row);  // before the show, children already go into the window's layer
  EXPECT_TRUE(home->ownLayer()->contains(*nested));
  EXPECT_FALSE(home->ownLayer()->contains(*early));

  manager.addRenderCtx(*home);
  EXPECT_TRUE(home->ownLayer()->contains(*early));
  EXPECT_EQ(home->ownLayer()->size(), 2U);

  manager.removeRenderCtx(*home);
  EXPECT_EQ(order(), "main");
  EXPECT_EQ(home->ownLayer()->size(), 2U);
  EXPECT_TRUE(early->attachedToLayer());

  // Shown again at the place the list gives now.
  manager.addRenderCtx(*window("topBar", true));
  manager.addRenderCtx(*window("guide"));
  manager.addRenderCtx(*home);
  EXPECT_EQ(order(), "main guide home topBar");
  manager.removeRenderCtx(*window("absent"));
  EXPECT_EQ(order(), "main guide home topBar");
}

TEST_F(RenderMgrTest, ClearKeepsTheMainLayerAndItsBackground) {
  manager.setBackground("img/tablet/backgrounds/background.png");
  manager.clear();
  EXPECT_EQ(order(), "main");

  manager.addRenderCtx(*window("home"));
  manager.addRenderCtx(*window("popup", true));
  manager.clear();
  EXPECT_EQ(order(), "main");
  ASSERT_TRUE(manager.mainLayer()->contains(*manager.background()));
  EXPECT_EQ(manager.background()->texture(), images.begin()->second);

  // Windows destroyed after the clear find nothing to take out.
  manager.removeRenderCtx(*window("home"));
  EXPECT_EQ(order(), "main");
}

TEST_F(RenderMgrTest, TheBackgroundCoversTheScreen) {
  const auto* quad = dynamic_cast<const Quad*>(manager.background()->deck().get());
  ASSERT_NE(quad, nullptr);
  EXPECT_EQ(quad->rect(), (Rect{0, 0, kScreenWidth, kScreenHeight}));
  EXPECT_EQ(quad->uv(), (Rect{0, 0, 1, 1}));
  EXPECT_EQ(manager.background()->texture(), nullptr);

  manager.setBackground("img/tablet/backgrounds/background.png");
  const auto loaded = manager.background()->texture();
  EXPECT_NE(loaded, nullptr);
  manager.setBackground("img/missing.png");  // keeps what was shown
  EXPECT_EQ(manager.background()->texture(), loaded);

  const auto given = texture();
  manager.setBackground(given);
  EXPECT_EQ(manager.background()->texture(), given);
}

// A piece of the screen shows the part of the background drawn under it: the whole picture's share
// where it has the screen's shape, the middle of a wider one, whose edges the screen cuts off.
TEST_F(RenderMgrTest, APieceOfTheScreenFindsThePartOfTheBackgroundUnderIt) {
  struct Case {
    const char* what;
    int width, height;
    Rect under;
  };
  const Case cases[] = {
      {"the screen's shape", 1280, 800, {0, 0, 0.5f, 0.1f}},
      {"twice as wide as high", 1600, 800, {0.1f, 0, 0.5f, 0.1f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    manager.setBackground(std::make_shared<Texture>(
        c.width, c.height, std::vector<std::uint8_t>(std::size_t(c.width) * c.height * 4, 0xff)));
    const auto uv = manager.backgroundUvUnder({0, 0, kScreenWidth / 2, kScreenHeight / 10});
    EXPECT_NEAR(uv.x0, c.under.x0, 1e-5);
    EXPECT_NEAR(uv.y0, c.under.y0, 1e-5);
    EXPECT_NEAR(uv.x1, c.under.x1, 1e-5);
    EXPECT_NEAR(uv.y1, c.under.y1, 1e-5);
  }
}

// A second manager puts its main layer at the bottom of the same list, in place of the first one's,
// and the windows' layers stay above it: whether the layer is a new one or the very same.
TEST_F(RenderMgrTest, ASecondManagerReplacesTheMainLayerInTheSameList) {
  manager.addRenderCtx(*window("home"));
  manager.addRenderCtx(*window("bar", true));
  const auto* list = &engine.layers();
  for (const bool same : {false, true}) {
    const auto replacement = same ? engine.layers().front() : std::make_shared<Layer>();
    RenderMgr second(engine, replacement, nullptr);
    EXPECT_EQ(&engine.layers(), list);
    ASSERT_FALSE(engine.layers().empty());
    EXPECT_EQ(engine.layers().front(), replacement) << (same ? "the same layer" : "a new layer");
    const auto all = order();
    EXPECT_EQ(all.substr(all.find(' ') + 1), "home bar") << (same ? "the same layer" : "a new layer");
  }
}

TEST_F(RenderMgrTest, CurrentIsTheOneMadeCurrentUntilItGoes) {
  {
    RenderMgr other(engine, std::make_shared<Layer>(), nullptr);
    RenderMgr::setCurrent(&other);
    EXPECT_EQ(RenderMgr::current(), &other);
  }
  EXPECT_EQ(RenderMgr::current(), nullptr);
}

}  // namespace
}  // namespace ostrel
