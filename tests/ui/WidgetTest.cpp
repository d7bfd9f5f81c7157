/*
 * Builds widgets from JSON options, attaches them to windows or to each other, and checks the
 * size, offset, priority and scale that result. A plain widget has no geometry until its chain of
 * parents reaches a window, and attaching it there lays out the whole subtree. The later tests
 * cover state changes, destruction of a tree and the count of live widgets.
 */
#include "ui/Widget.h"

#include <gtest/gtest.h>

#include "engine/NinePatch.h"
#include "ui/UiFixture.h"

namespace ostrel {
namespace {

using json = nlohmann::json;

class WidgetTest : public test::UiFixture {};

TEST_F(WidgetTest, BuiltWidgetHasNoGeometryUntilAttachedUnderAWindow) {
  auto widget = make(json{{"width", 100}, {"height", 100}});
  EXPECT_FALSE(widget->width);
  EXPECT_FALSE(widget->priority);
  EXPECT_EQ(widget->state(), ACTIVE_STATE);
  EXPECT_EQ(widget->getRenderCtx()->getLastPropIndex(), 1u);

  auto loose = make(json{{"width", "50%"}, {"height", 10}});
  auto child = make(json{{"width", 20}, {"height", 20}});
  child->attachTo(*loose);
  EXPECT_FALSE(child->width) << "no size under a parent outside a window";

  auto window = make<Window>(json{{"width", 200}, {"height", 200}});
  EXPECT_EQ(window->width, 200);
  EXPECT_EQ(window->offsetX, 0);
  EXPECT_EQ(window->inputChain().getSubcontexts().size(), 1u);
  // Attaching the parent also resolves the child that was waiting below it: 50% of 200 gives the
  // parent 100. The parent gets priority 100 and the child one step more, 101.
  loose->attachTo(*window);
  EXPECT_EQ(loose->width, 100);
  EXPECT_EQ(child->width, 20) << "the subtree is laid out parent first";
  EXPECT_EQ(child->priority, 101);
}

TEST_F(WidgetTest, PercentagesRatiosAndAlignment) {
  auto window = make<Window>(json{{"width", "100%"}, {"height", "100%"}});
  // Half of the 1280x720 window is 640x360, so centring leaves (1280 - 640) / 2 = 320 and (720 -
  // 360) / 2 = 180.
  auto centred = make(json{{"width", "50%"}, {"height", "50%"}, {"alignX", "center"}, {"alignY", "center"}});
  centred->attachTo(*window);
  EXPECT_EQ(centred->width, 640);
  EXPECT_EQ(centred->offsetX, 320);
  EXPECT_EQ(centred->offsetY, 180);

  // The width depends on the height, which is itself 10% of 720 = 72, so the layout must cope with
  // a field that is not resolved yet.
  auto square = make(json{{"width", "ratio:height:1.0"}, {"height", "10%"}});
  square->attachTo(*window);
  EXPECT_EQ(square->width, 72) << "a ratio of a field resolved later in the same pass";

  // An alignX word that is not known counts as the far edge, and offsetX is then measured inward
  // from it: 1280 - 100 - 10 = 1170.
  auto right = make(json{{"width", 100}, {"height", 10}, {"offsetX", 10}, {"alignX", "elsewhere"}});
  right->attachTo(*window);
  EXPECT_EQ(right->offsetX, 1280 - 100 - 10);
}

TEST_F(WidgetTest, LayoutValueHelpers) {
  // Only the height is known here, so a ratio of the width cannot be resolved and must come back
  // as the same text.
  const LayoutFields fields = [](std::string_view f) -> std::optional<double> {
    if (f == "height") return 56.0;
    return std::nullopt;
  };
  struct Case {
    LayoutValue in;
    LayoutValue out;
  };
  // Percentages are taken of 200. Only the digits right before the percent sign count: "12.5%" is
  // read as 5% and gives 10, and "-50%" gives 100. A percent sign wins over a ratio, so
  // "ratio:height:50%" gives 100 and not a share of 56. Text that fits no form is returned
  // unchanged.
  const Case cases[] = {
      {std::string("90%"), 180.0},
      {12.0, 12.0},
      {std::string("12.5%"), 10.0},
      {std::string("-50%"), 100.0},
      {std::string("ratio:height:1.0"), 56.0},
      {std::string("ratio:width:1.0"), std::string("ratio:width:1.0")},
      {std::string("ratio:height:50%"), 100.0},
      {std::string(" ratio height 0.5"), 28.0},
      {std::string("ratios:height:1.0"), std::string("ratios:height:1.0")},
      {std::string("wide"), std::string("wide")},
  };
  for (const auto& c : cases) EXPECT_EQ(processLayoutValue(c.in, fields, 200), c.out);
  // The two helpers part on negative halves: round takes -2.5 up to -2, while roundUp takes it
  // away from zero to -3. The second argument is the number of decimals kept.
  EXPECT_EQ(round(2.5), 3);
  EXPECT_EQ(round(-2.5), -2);
  EXPECT_DOUBLE_EQ(round(0.25, 1), 0.3);
  EXPECT_EQ(roundUp(-2.5), -3);
  EXPECT_DOUBLE_EQ(roundUp(2.25, 1), 2.3);
}

TEST_F(WidgetTest, AttachOffsetsLinksAndPriorities) {
  auto window = make<Window>(json{{"width", 1000}, {"height", 500}});
  auto widget = make(json{{"width", 10}, {"height", 10}});
  widget->attachTo(*window, 30, 40);
  widget->detach();
  EXPECT_FALSE(widget->width);
  EXPECT_TRUE(window->children().empty());
  // Offsets given on an earlier attach survive the detach, and zeros passed later do not replace
  // them.
  widget->attachTo(*window, 0, 0);
  EXPECT_EQ(widget->offsetX, 30);
  EXPECT_EQ(widget->offsetY, 40);

  auto stepped = make(json{{"width", 1}, {"height", 1}, {"priorityStep", 3}});
  // Directly under a window a step is worth 100, so 3 gives 300. Under another widget it is added
  // as it is: 100 + 3 = 103.
  stepped->attachTo(*window);
  EXPECT_EQ(stepped->priority, 300);
  auto deep = make(json{{"width", 1}, {"height", 1}, {"priorityStep", 3}});
  deep->attachTo(*widget);
  EXPECT_EQ(deep->priority, 103);

  auto follower = make(json{{"width", 1}, {"height", 1}, {"offsetY", 7}});
  // With only X linked, moving the parent to (20, 20) shifts the follower's x to 20 but leaves its
  // y at its own offset of 7. World positions are refreshed by hand before they are read.
  follower->attachTo(*widget, std::nullopt, std::nullopt, std::vector<Link>{Link::X});
  widget->rootProp()->setLocation({20, 20});
  follower->rootProp()->updateWorld();
  EXPECT_EQ(follower->rootProp()->worldLocation().x, 20);
  EXPECT_EQ(follower->rootProp()->worldLocation().y, 7);
}

class Patched : public Widget {
  std::shared_ptr<Deck> defaultDeck() const override {
    static auto deck = std::make_shared<NinePatch>();
    return deck;
  }
};

TEST_F(WidgetTest, NinePatchScalesAndChildrenKeepTheirPixels) {
  auto window = make<Window>(json{{"width", 1000}, {"height", 500}});
  auto panel = make<Patched>(json{{"width", 200}, {"height", 80}});
  panel->attachTo(*window);
  auto child = make(json{{"width", 5}, {"height", 5}, {"offsetX", 20}, {"offsetY", 10}});
  child->attachTo(*panel);
  // A nine-patch panel reaches its size by scaling: 200 / 5 and 80 / 2 both come to 40 units.
  EXPECT_EQ(panel->rootProp()->scale().x, 5);
  EXPECT_EQ(panel->rootProp()->scale().y, 2);
  // The child's location is divided by the panel's scale to cancel it: 20 / 5 = 4 and 10 / 2 = 5,
  // which the panel scales back to 20 and 10 in the world.
  EXPECT_EQ(child->rootProp()->location().x, 4);
  EXPECT_EQ(child->rootProp()->location().y, 5);
  EXPECT_EQ(child->rootProp()->worldLocation().x, 20);
  EXPECT_EQ(child->rootProp()->worldLocation().y, 10);
}

class Hooked : public Widget {
public:
  int active = 0;
  void onActiveState() override { ++active; }
};

TEST_F(WidgetTest, StatesAndDestroy) {
  auto hooked = make<Hooked>(json::object());
  hooked->setState(5);
  EXPECT_EQ(hooked->state(), 5);
  EXPECT_EQ(hooked->active, 0);
  hooked->setState(ACTIVE_STATE);
  // Setting the active state again while it is already set still runs the hook, so the count
  // reaches 2. State 5 does not run it.
  hooked->setState(ACTIVE_STATE);
  EXPECT_EQ(hooked->active, 2);

  auto window = make<Window>(json{{"width", 10}, {"height", 10}});
  auto a = make(json::object());
  auto b = make(json::object());
  a->attachTo(*window);
  b->attachTo(*a);
  window->destroy();
  EXPECT_TRUE(a->destroyed());
  EXPECT_TRUE(b->destroyed());
  EXPECT_TRUE(window->children().empty());
  EXPECT_EQ(window->rootProp(), nullptr);
  window->destroy();  // harmless twice
}

TEST_F(WidgetTest, LiveCountFollowsOwnership) {
  const auto before = Widget::liveCount();
  {
    auto window = make<Window>(json{{"width", 10}, {"height", 10}});
    // The temporary pointer is gone after this statement, so the count of two shows that the
    // window alone keeps its child alive.
    make(json::object())->attachTo(*window);
    EXPECT_EQ(Widget::liveCount(), before + 2);
    window->destroy();
  }
  EXPECT_EQ(Widget::liveCount(), before);
}

}  // namespace
}  // namespace ostrel
