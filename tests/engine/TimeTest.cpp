/*
 * Drives timers, animations, frame tasks and a frame queue without any real waiting: a test moves
 * the engine's clock with advanceTo() and checks what ran. The static factories find their engine
 * through Engine::setCurrent, so the fixture installs its own and clears it at the end. Work is
 * started against a Lifetime and stops when that ends, whether or not anyone still holds its
 * handle. The last test calls the same factories with no current engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Animation.h"
#include "engine/Easing.h"
#include "engine/Engine.h"
#include "engine/FrameQueue.h"
#include "engine/FrameTask.h"
#include "engine/Quad.h"
#include "engine/Timer.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;

class TimeTest : public ::testing::Test {
protected:
  TimeTest() { Engine::setCurrent(&engine); }
  // The engine dies with the fixture, so it must not stay current: later tests would reach a
  // destroyed object, and the test without an engine would find one.
  ~TimeTest() override { Engine::setCurrent(nullptr); }

  Engine engine;
  // Owns work meant to last for the whole test. Declared after the engine, so it ends while the
  // engine still exists.
  Lifetime lifetime;
};

TEST(EasingTest, EveryCurveRunsFromZeroToOneAndStaysInside) {
  for (auto curve : {Ease::Linear, Ease::EaseIn, Ease::EaseOut, Ease::Smooth, Ease::SoftEaseIn, Ease::SoftEaseOut,
                     Ease::SoftSmooth, Ease::SharpEaseIn, Ease::SharpEaseOut, Ease::SharpSmooth}) {
    EXPECT_DOUBLE_EQ(ease(curve, 0), 0);
    EXPECT_DOUBLE_EQ(ease(curve, 1), 1);
    // Input beyond 1 is held at the end value, so a late frame cannot overshoot.
    EXPECT_DOUBLE_EQ(ease(curve, 2), 1);
    double last = 0;
    for (double t = 0.05; t < 1; t += 0.05) {
      EXPECT_GE(ease(curve, t), last);
      last = ease(curve, t);
    }
  }
  EXPECT_GT(ease(Ease::EaseIn, 0.25), 0.25);   // fast start, gentle arrival
  EXPECT_LT(ease(Ease::EaseOut, 0.25), 0.25);  // gentle start
  EXPECT_NEAR(ease(Ease::Smooth, 0.5), 0.5, 1e-9);
  EXPECT_GT(ease(Ease::SharpEaseIn, 0.25), ease(Ease::SoftEaseIn, 0.25));
}

TEST_F(TimeTest, OneShotAndLoopingTimersRunOnTheEnginesClock) {
  int once = 0, loops = 0;
  auto oneShot = Timer::after(2s, lifetime, [&] { ++once; });
  auto loop = Timer::every(10s, lifetime, [&] { ++loops; });
  // The next wakeup is the earliest deadline of all timers, here min(2, 10).
  EXPECT_EQ(engine.nextWakeup(), 2);
  EXPECT_EQ(engine.stats().timers, 2u);
  engine.advanceTo(1.9);
  EXPECT_EQ(once, 0);
  engine.advanceTo(2);
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(oneShot->running());
  EXPECT_EQ(engine.nextWakeup(), 10);
  engine.advanceTo(10);
  engine.advanceTo(35);  // jumps over two periods: runs once, keeps its rhythm
  // One run at 10 and one at 35, which covers both 20 and 30. The next deadline stays on the
  // ten-second grid at 40 instead of moving to 45.
  EXPECT_EQ(loops, 2);
  EXPECT_EQ(loop->deadline(), 40);
  loop->stop();
  loop->stop();
  engine.advanceTo(100);
  EXPECT_EQ(loops, 2);
  EXPECT_EQ(engine.nextWakeup(), std::nullopt);

  // A restart counts from the clock's current time: 100 + 2 = 102.
  oneShot->restart();
  engine.advanceTo(102);
  EXPECT_EQ(once, 2);
}

TEST_F(TimeTest, NothingRunsOnceTheOwnersLifetimeHasEnded) {
  int calls = 0;
  bool stopped = false;
  auto prop = Prop::create(std::make_shared<Quad>(Rect{0, 0, 1, 1}));
  {
    Lifetime owner;
    // The returned handles are dropped here and below, yet the work still runs at 1 s; the owner's
    // lifetime is what ends it.
    Timer::every(1s, owner, [&] { ++calls; });
    Timer::after(1s, owner, [&] { ++calls; });
    FrameTask::start(owner, [&] {
      ++calls;
      return Step::Again;
    });
    Animation::location(owner, prop, {100, 0}, 2s)->onStop([&] { stopped = true; });
    engine.advanceTo(1);
    // One call from each timer and one step of the task.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(prop->location().x, 50);
  }
  engine.advanceTo(5);
  EXPECT_EQ(calls, 3);
  // The end of a lifetime acts like cancel(): the listener is not called and the prop stays where
  // it had got to.
  EXPECT_FALSE(stopped);
  EXPECT_EQ(prop->location().x, 50);
  const auto stats = engine.stats();
  EXPECT_EQ(stats.timers + stats.animations + stats.tasks, 0u);
  EXPECT_EQ(engine.nextWakeup(), std::nullopt);
}

TEST_F(TimeTest, ACallbackMayEndItsOwnOwner) {
  struct Screen {
    Lifetime lifetime;
    int ticks = 0;
  };
  auto screen = std::make_unique<Screen>();
  int after = 0;
  Timer::every(1s, screen->lifetime, [&] {
    // The count comes before the reset, because the Screen is gone after it. The callback's own
    // captures are references to locals of the test, which outlive the call.
    ++screen->ticks;
    screen.reset();  // closes the very screen it runs in
  });
  Timer::after(1s, lifetime, [&] { ++after; });  // due at the same moment: still runs
  engine.advanceTo(1);
  engine.advanceTo(2);
  EXPECT_EQ(screen, nullptr);
  EXPECT_EQ(after, 1);

  // A stop listener that ends the animation's owner, and a task that stops itself.
  auto owner = std::make_unique<Lifetime>();
  auto prop = Prop::create();
  int stops = 0;
  auto animation = Animation::scale(*owner, prop, {2, 2}, 0.5s);
  animation->onStop([&] {
    ++stops;
    owner.reset();
  });
  // Declared before the task is started so that the lambda can capture its own handle and stop it.
  FrameTaskPtr task;
  int steps = 0;
  task = FrameTask::start(lifetime, [&] {
    ++steps;
    task->stop();
    // The stop made from inside wins over this request for another step, so the count stays at 1.
    return Step::Again;
  });
  engine.advanceTo(3);
  engine.advanceTo(4);
  EXPECT_EQ(stops, 1);
  // The target value was written before the listener ended the owner, so the last step is not
  // lost.
  EXPECT_EQ(prop->scale(), (Vec2{2, 2}));
  EXPECT_EQ(steps, 1);
}

TEST_F(TimeTest, AnimationsReachTheirTargetsAndReportTheStop) {
  auto prop = Prop::create();
  int stops = 0;
  auto move = Animation::location(lifetime, prop, {100, 40}, 1s, Ease::Linear);
  move->onStop([&] { ++stops; });
  Animation::rotation(lifetime, prop, 360, 1s, Ease::Linear);
  EXPECT_EQ(engine.nextWakeup(), 0);  // animating: wants the next frame now
  engine.advanceTo(0.25);
  // A quarter of the second on a linear curve: (100, 40) x 0.25 = (25, 10), and 360 x 0.25 = 90
  // degrees.
  EXPECT_EQ(prop->location(), (Vec2{25, 10}));
  EXPECT_EQ(prop->rotation(), 90);
  EXPECT_EQ(stops, 0);
  engine.advanceTo(7);
  EXPECT_EQ(prop->location(), (Vec2{100, 40}));
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(engine.stats().animations, 0u);

  // Stopping halts where it is and tells the listener at once; cancelling tells nobody.
  auto again = Animation::location(lifetime, prop, {0, 0}, 1s, Ease::Linear);
  again->onStop([&] { ++stops; });
  engine.advanceTo(7.5);
  again->stop();
  EXPECT_EQ(stops, 2);
  auto quiet = Animation::location(lifetime, prop, {0, 0}, 1s);
  quiet->onStop([&] { ++stops; });
  quiet->cancel();
  engine.advanceTo(9);
  // The second move ran from (100, 40) towards the origin for half its time and stopped at (50,
  // 20). The cancelled one never moved the prop.
  EXPECT_EQ(prop->location(), (Vec2{50, 20}));
  EXPECT_EQ(stops, 2);
}

TEST_F(TimeTest, FadingAParentFadesItsSubtree) {
  engine.setViewport(100, 100);
  auto layer = std::make_shared<Layer>();
  engine.addLayer(layer);
  auto texture = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>(4, 255));
  // Has no deck and is never put into a layer; it affects the picture only through the links of
  // its children.
  auto window = Prop::create();
  std::vector<PropPtr> children;
  for (int i = 0; i < 2; ++i) {
    auto child = Prop::create(std::make_shared<Quad>(Rect{0, 0, 10, 10}, texture));
    child->link(Link::Color, window);
    child->link(Link::Location, window);
    layer->insert(child);
    children.push_back(child);
  }
  children[1]->setColor({0.5f, 0.5f, 0.5f, 0.5f});
  DrawList list;
  // This first build settles the changes made while setting up, so that the fade alone accounts
  // for the need checked below.
  engine.buildFrame(list);

  Animation::color(lifetime, window, {0, 0, 0, 0}, 0.5s);
  engine.advanceTo(0.25);
  EXPECT_TRUE(engine.frameNeeded());  // only the parent changed, and it is in no layer
  engine.buildFrame(list);
  ASSERT_EQ(list.vertices.size(), 8u);
  // Half faded, the window's alpha is 0.5: 0.5 x 255 = 127.5, rounded to 128. The second child has
  // 0.5 of its own, and 0.25 x 255 = 63.75 gives 64.
  EXPECT_EQ(list.vertices[0].a, 128);
  EXPECT_EQ(list.vertices[4].a, 64);
  engine.advanceTo(0.5);
  engine.buildFrame(list);
  EXPECT_TRUE(list.vertices.empty());  // transparent: nothing to draw
  EXPECT_EQ(engine.stats().culled, 2u);
  engine.advanceTo(1);
  EXPECT_FALSE(engine.frameNeeded());
}

// A host's turn: what arrived is handed over, then the engine advances a frame.
TEST_F(TimeTest, AQueueRunsABurstOnePieceAFrameAndALonePieceAtOnce) {
  FrameQueue queue;
  std::vector<int> ran;
  double now = 0;
  // Posting comes before the advance, so a piece that runs within post() is already recorded when
  // the frame begins. The advance of that same turn does not run a second piece.
  const auto turn = [&](std::initializer_list<int> arriving) {
    for (const int piece : arriving) queue.post([&ran, piece] { ran.push_back(piece); });
    engine.advanceTo(now += 1.0 / 60);
  };
  turn({1, 2, 3});
  EXPECT_EQ(ran, (std::vector<int>{1})) << "the first of a burst runs as it comes";
  turn({4});
  EXPECT_EQ(ran, (std::vector<int>{1, 2})) << "what comes meanwhile waits behind the rest";
  turn({});
  turn({});
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(queue.waiting(), 0u);
  turn({});
  turn({});
  EXPECT_EQ(engine.stats().tasks, 0u) << "an empty queue keeps no frames coming";
  turn({5});
  EXPECT_EQ(ran.back(), 5) << "after a quiet frame a piece runs at once again";

  {
    FrameQueue dropped;
    // This piece runs at once and is there only to make the next one wait.
    dropped.post([] {});
    dropped.post([&] { ran.push_back(6); });
  }
  turn({});
  turn({});
  EXPECT_EQ(ran.back(), 5) << "what waits goes with its queue";
}

TEST(TimeWithoutEngineTest, StaticFacesDoNothingWithoutACurrentEngine) {
  Lifetime lifetime;
  bool ran = false;
  // Even with no delay the callback must not run. The factories still return a handle, so callers
  // can use it without a null check.
  auto timer = Timer::after(std::chrono::seconds(0), lifetime, [&] { ran = true; });
  EXPECT_FALSE(timer->running());
  EXPECT_FALSE(Animation::location(lifetime, Prop::create(), {1, 1}, std::chrono::seconds(1))->running());
  EXPECT_FALSE(FrameTask::start(lifetime, [] { return Step::Again; })->running());
  EXPECT_FALSE(ran);
  // With no frames to spread work over, a queue runs every piece as it comes.
  FrameQueue queue;
  int pieces = 0;
  for (int i = 0; i < 3; ++i) queue.post([&] { ++pieces; });
  EXPECT_EQ(pieces, 3);
}

}  // namespace
}  // namespace ostrel
