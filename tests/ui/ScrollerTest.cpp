/*
 * Feeds hand-made drag events and a settable velocity to a scroller, then moves the engine clock
 * forward and checks where the dragged element comes to rest. The fixture makes its own engine
 * current for the length of each test.
 */
#include "ui/Scroller.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace ostrel {
namespace {

class ScrollerTest : public ::testing::Test {
protected:
  ScrollerTest() { Engine::setCurrent(&engine); }
  ~ScrollerTest() override { Engine::setCurrent(nullptr); }

  // Drags the element from 0 to `to` and lets it settle; where it comes to rest.
  float dragTo(float to, double vy) {
    velocity = {0, vy};
    scroller.setElement(element);
    element->setLocation({0, 0});
    const GestureEvent start{TouchKind::DragStart, 0, 100, 1, DIR_VERTICAL};
    EXPECT_EQ(scroller.onTouchDragStart(start), TouchAnswer::Take);
    scroller.onTouchDrag({TouchKind::Drag, 0, 100 + to, 1, DIR_VERTICAL});
    EXPECT_EQ(element->location().y, to) << "the bounds do not hold while dragging";
    scroller.onTouchDragEnd({TouchKind::DragEnd, 0, 100 + to, 1, DIR_VERTICAL});
    // The engine takes an absolute time, so this running total keeps the clock moving forward when
    // one test drags several times.
    now += 0.25;
    engine.advanceTo(now);
    return element->location().y;
  }

  Engine engine;
  double now = 0;
  Velocity velocity;
  PropPtr element = Prop::create();
  Scroller scroller{[this] { return velocity; }};
};

TEST_F(ScrollerTest, SnapsBackInsideItsBoundsOrFlings) {
  // A constraint of 200 allows rest positions from -200 to 0: 50 returns to 0 and -260 to -200.
  // With velocity 2, a release at -100 has carried on to -40 after 0.25 s.
  scroller.setConstraint(200);
  EXPECT_EQ(dragTo(50, 0), 0);
  EXPECT_EQ(dragTo(-260, 0), -200);
  EXPECT_EQ(dragTo(-100, 2), -40);
  scroller.setConstraint(0);
  EXPECT_EQ(dragTo(-100, 0), 0);
}

TEST_F(ScrollerTest, WithoutAnElementItDeclines) {
  EXPECT_EQ(scroller.onTouchDragStart({TouchKind::DragStart, 0, 0, 1, DIR_VERTICAL}), TouchAnswer::Decline);
  scroller.setElement(element);
  // Drops the fixture's own pointer, after which a drag end has nothing to act on and must be
  // declined.
  element.reset();
  EXPECT_EQ(scroller.onTouchDragEnd({TouchKind::DragEnd, 0, 0, 1, DIR_VERTICAL}), TouchAnswer::Decline);
}

}  // namespace
}  // namespace ostrel
