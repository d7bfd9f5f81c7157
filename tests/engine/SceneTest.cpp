#include "engine/Prop.h"

#include <gtest/gtest.h>

#include "engine/Layer.h"
#include "engine/NinePatch.h"
#include "engine/Quad.h"

namespace ostrel {
namespace {

PropPtr quad(float w, float h) { return Prop::create(std::make_shared<Quad>(Rect{0, 0, w, h})); }

TEST(SceneTest, LocationLinkCarriesPositionThroughTheParentsScaleOnly) {
  // A 200 x 80 widget on a nine-patch: scale (5, 2); its child 20 and 10 px from its corner.
  auto parent = Prop::create(std::make_shared<NinePatch>());
  parent->setLocation({100, 50});
  parent->setScale({5, 2});
  auto child = quad(30, 30);
  child->link(Link::Location, parent);
  child->setLocation({4, 5});
  EXPECT_EQ(child->worldLocation(), (Vec2{120, 60}));
  EXPECT_EQ(child->worldBounds(), (Rect{120, 60, 150, 90}));  // not scaled

  child->link(Link::Transform, parent);
  EXPECT_EQ(child->worldBounds(), (Rect{120, 60, 270, 120}));  // scaled too

  // Moving the parent moves the child at once, with no frame in between.
  parent->setLocation({0, 0});
  EXPECT_EQ(child->worldLocation(), (Vec2{20, 10}));
}

TEST(SceneTest, AxisLinkTakesOneCoordinateFromTheParent) {
  auto parent = quad(10, 10);
  auto child = quad(10, 10);
  child->setLocation({3, 7});
  child->link(Link::X, parent);
  parent->setLocation({20, 20});
  EXPECT_EQ(child->worldLocation(), (Vec2{20, 7}));
}

TEST(SceneTest, ColourIsClampedBeforeChildrenInheritIt) {
  auto container = quad(10, 10);
  auto item = quad(10, 10);
  item->link(Link::Color, container);
  item->setColor({0.5f, 0.5f, 0.5f, 0.5f});
  container->setColor({100, 100, 100, 100});  // a fade "to level 100"
  EXPECT_EQ(item->worldColor(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
  container->setColor({0.5f, 0.5f, 0.5f, 0.5f});
  EXPECT_EQ(item->worldColor(), (Color{0.25f, 0.25f, 0.25f, 0.25f}));
}

TEST(SceneTest, LinksToAVisualThatWentCountAsAbsent) {
  auto child = quad(10, 10);
  child->setLocation({1, 2});
  {
    auto parent = quad(10, 10);
    parent->setLocation({50, 50});
    child->link(Link::Location, parent);
    EXPECT_EQ(child->worldLocation(), (Vec2{51, 52}));
  }
  EXPECT_EQ(child->worldLocation(), (Vec2{1, 2}));
  // A link that would make a loop is refused.
  auto other = quad(1, 1);
  other->link(Link::Location, child);
  child->link(Link::Location, other);
  EXPECT_EQ(child->linked(Link::Location), nullptr);
}

TEST(SceneTest, HitTestsIncludeEdgesAndFollowRotation) {
  auto p = quad(100, 50);
  p->setLocation({10, 10});
  EXPECT_TRUE(p->hitTest({10, 10}));
  EXPECT_TRUE(p->hitTest({110, 60}));
  EXPECT_FALSE(p->hitTest({111, 30}));
  p->setRotation(90);  // now hangs down-left of its origin: x from -40 to 10, y from 10 to 110
  EXPECT_TRUE(p->hitTest({0, 100}));
  EXPECT_FALSE(p->hitTest({50, 20}));
  EXPECT_FALSE(Prop::create()->hitTest({0, 0}));
}

TEST(SceneTest, LayerDrawsByPriorityAndEqualOnesInInsertionOrder) {
  Layer layer;
  auto a = quad(1, 1), b = quad(1, 1), c = quad(1, 1);
  a->setPriority(5);
  b->setPriority(1);
  c->setPriority(5);
  layer.insert(a);
  layer.insert(b);
  layer.insert(c);
  layer.insert(a);  // already held
  EXPECT_EQ(layer.props(), (std::vector<PropPtr>{b, a, c}));
  b->setPriority(9);
  EXPECT_EQ(layer.props(), (std::vector<PropPtr>{a, c, b}));
  layer.remove(*a);
  EXPECT_EQ(layer.props(), (std::vector<PropPtr>{c, b}));
  // Leaving and coming back between two frames: held once, after the others of its priority.
  layer.remove(*c);
  layer.insert(a);
  layer.insert(c);
  layer.remove(*a);
  layer.insert(a);
  EXPECT_EQ(layer.size(), 3u);
  EXPECT_TRUE(layer.contains(*c));
  EXPECT_EQ(layer.props(), (std::vector<PropPtr>{c, a, b}));
  layer.clear();
  EXPECT_EQ(layer.size(), 0u);
  EXPECT_FALSE(layer.contains(*a));
}

}  // namespace
}  // namespace ostrel
