/*
 * Checks fades, cross-fades and slides by stepping the engine's clock to absolute times and
 * reading colours, positions and the list of drawn layers. Effects keeps its state outside any
 * object, so the fixture resets it around each test and installs its own render manager as the
 * current one. The window tests follow one flag, Effects::animating(), from the start of a
 * transition to its end or early break.
 */
#include "ui/Effects.h"

#include <gtest/gtest.h>

#include "ui/RenderMgr.h"
#include "ui/UiFixture.h"

namespace ostrel {
namespace {

using json = nlohmann::json;
using namespace std::chrono_literals;

class EffectsTest : public test::UiFixture {
protected:
  EffectsTest() : UiFixture(1280, 800), renderMgr(engine, std::make_shared<Layer>(), nullptr) {
    RenderMgr::setCurrent(&renderMgr);
    Effects::reset();
  }
  // Effects is reset while the render manager is still the current one, and the pointer is cleared
  // before the member it points to is destroyed.
  ~EffectsTest() override {
    Effects::reset();
    RenderMgr::setCurrent(nullptr);
  }

  WindowPtr window() { return make<Window>(json{{"width", "100%"}, {"height", "100%"}}); }
  // A window counts as drawn when its layer is in the engine's list, whatever its alpha.
  bool drawn(const WindowPtr& w) const {
    const auto& layers = engine.layers();
    return std::find(layers.begin(), layers.end(), w->layer()) != layers.end();
  }
  static float alpha(const WidgetPtr& w) { return w->rootProp()->color().a; }

  RenderMgr renderMgr;
};

TEST_F(EffectsTest, FadesCompareTheAlphaToOneDecimal) {
  struct Case {
    float alpha;
    double level;
    bool fadeOutStarts;
  };
  // 0.04 rounds to 0.0, which already equals level 0, so no fade starts; 0.05 rounds to 0.1 and
  // does fade. Likewise 0.95 counts as 1.0, but 0.94 counts as 0.9.
  const Case cases[] = {
      {1, 1, false}, {1, 0, true}, {0.04f, 0, false}, {0.05f, 0, true}, {0.95f, 1, false}, {0.94f, 1, true},
  };
  for (const auto& c : cases) {
    auto widget = make(json{{"width", 10}, {"height", 10}});
    widget->rootProp()->setColor({c.alpha, c.alpha, c.alpha, c.alpha});
    EXPECT_EQ(Effects::fadeOut(widget, c.level, 0.5s) != nullptr, c.fadeOutStarts) << c.alpha << " to " << c.level;
  }

  auto widget = make(json{{"width", 10}, {"height", 10}});
  ASSERT_TRUE(Effects::fadeOut(widget, 0, 1s));
  engine.advanceTo(1);
  EXPECT_EQ(widget->rootProp()->color().r, 0);
  EXPECT_EQ(alpha(widget), 0);

  auto visible = make(json{{"width", 10}, {"height", 10}});
  ASSERT_TRUE(Effects::fadeIn(visible, 1, 0.5s));
  EXPECT_EQ(alpha(visible), 0) << "transparent at once";
  // The clock stood at 1 when this fade began, so its half second ends at 1.5.
  engine.advanceTo(1.5);
  EXPECT_EQ(alpha(visible), 1);

  EXPECT_FALSE(Effects::fadeIn(visible, 0.5, 0.5s)) << "above the level: nothing to fade up to";
  EXPECT_EQ(alpha(visible), 0) << "and it stays transparent";
  EXPECT_FALSE(Effects::fadeOut(nullptr, 0));
}

TEST_F(EffectsTest, CrossFadeHoldsTheFlagForTheOldWindowsFade) {
  auto first = window();
  int raised = 0;
  const auto raise = [&raised] { ++raised; };
  Effects::fadeOutFadeIn(nullptr, first, raise);
  EXPECT_FALSE(Effects::animating()) << "the first window of a run fades in without the flag";
  EXPECT_TRUE(drawn(first));
  engine.advanceTo(0.5);

  auto second = window();
  Effects::fadeOutFadeIn(first, second, raise);
  // The callback ran once for each of the two cross-fades, including the first, which had no old
  // window.
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(Effects::animating());
  EXPECT_TRUE(drawn(second));
  EXPECT_EQ(alpha(second), 0);

  auto third = window();
  // 0.75 lies halfway through the fade that began at 0.5, so the flag is still up and the third
  // window is turned away.
  engine.advanceTo(0.75);
  Effects::fadeOutFadeIn(second, third, raise);
  EXPECT_EQ(raised, 2) << "a cross-fade asked for while one runs changes nothing";
  EXPECT_FALSE(drawn(third));

  engine.advanceTo(1.0);
  EXPECT_FALSE(Effects::animating());
  EXPECT_FALSE(drawn(first)) << "the old window's layer leaves when its fade ends";
  EXPECT_EQ(alpha(second), 1);

  // From a window that is transparent already: no flag, its layer goes at once.
  second->rootProp()->setColor({0, 0, 0, 0});
  // The old window's alpha is already 0, so there is no fade-out whose end the flag could wait
  // for.
  Effects::fadeOutFadeIn(second, third, raise);
  EXPECT_FALSE(Effects::animating());
  EXPECT_FALSE(drawn(second));
  EXPECT_TRUE(drawn(third));
}

TEST_F(EffectsTest, AWindowDestroyedMidFadeDoesNotHoldTheFlag) {
  auto first = window();
  Effects::fadeOutFadeIn(nullptr, first, nullptr);
  engine.advanceTo(0.5);
  auto second = window();
  Effects::fadeOutFadeIn(first, second, nullptr);
  ASSERT_TRUE(Effects::animating());
  first->destroy();
  // 0.6 is well before the old window's fade would have ended, so the flag must have dropped
  // because of the destruction, not because time ran out.
  engine.advanceTo(0.6);
  EXPECT_FALSE(Effects::animating());
}

TEST_F(EffectsTest, MoveInSlidesBothWindowsAndDropsTheOldLayer) {
  auto old = window();
  // The old window is put on screen by hand, since no earlier transition did so; otherwise the
  // later check that its layer is gone would prove nothing.
  renderMgr.addRenderCtx(*old->getRenderCtx());
  auto incoming = window();
  Effects::moveIn(old, incoming, Effects::LEFT, 1s);
  // Moving left, the incoming window starts one full screen width, 1280, to the right and ends at
  // 0.
  EXPECT_EQ(incoming->rootProp()->location(), (Vec2{1280, 0})) << "starts off the right edge";
  EXPECT_TRUE(Effects::animating());
  engine.advanceTo(0.5);
  EXPECT_LT(old->rootProp()->location().x, 0);
  engine.advanceTo(1);
  EXPECT_FALSE(Effects::animating());
  EXPECT_EQ(incoming->rootProp()->location(), (Vec2{0, 0}));
  EXPECT_EQ(old->rootProp()->location(), (Vec2{0, 0})) << "put back at its own offset";
  EXPECT_FALSE(drawn(old));
  EXPECT_TRUE(drawn(incoming));

  Effects::moveIn(incoming, old, 7, 1s);
  EXPECT_FALSE(Effects::animating()) << "no such side: nothing";
}

}  // namespace
}  // namespace ostrel
