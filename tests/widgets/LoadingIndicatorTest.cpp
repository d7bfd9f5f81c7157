/*
 * Checks when a spinner turns, rests and lets go of its image. Turning needs both a start, by call
 * or by option, and a place in the window: stop() ends it for good, while detach() only suspends
 * it until the spinner is attached again.
 */
#include "widgets/LoadingIndicator.h"

#include <gtest/gtest.h>

#include "widgets/WidgetFixture.h"

namespace ostrel {
namespace {

using json = nlohmann::json;

class LoadingIndicatorTest : public test::WidgetFixture {
protected:
  std::shared_ptr<LoadingIndicator> spinner(json options = json::object()) {
    options.merge_patch(json{{"width", 64}, {"height", 64}, {"offsetX", 100}, {"offsetY", 100}});
    auto s = make<LoadingIndicator>(options);
    s->attachTo(*window);
    return s;
  }
};

TEST_F(LoadingIndicatorTest, ItTurnsOnceASecondAboutItsCentreUntilStopped) {
  auto s = spinner();
  EXPECT_FALSE(s->isMoving());
  EXPECT_FALSE(s->shouldStop());
  EXPECT_FALSE(s->removeWhenStopped);
  EXPECT_EQ(s->rotAction(), nullptr);
  EXPECT_EQ(s->spinner()->worldBounds(), (Rect{100, 100, 164, 164}));

  s->start();
  EXPECT_TRUE(s->isMoving());
  advance(0.25);
  EXPECT_NEAR(s->spinner()->rotation(), 90, 0.5);
  // The overshoot is not carried over. At 1.25 seconds the second turn starts from zero, so half a
  // second more gives 180 degrees, not the 270 of an unbroken count.
  advance(1.0);  // past the end of the first turn: the next one has begun
  advance(0.5);
  EXPECT_NEAR(s->spinner()->rotation(), 180, 0.5);
  ASSERT_TRUE(s->rotAction());
  EXPECT_TRUE(s->rotAction()->running());

  s->stop();
  EXPECT_FALSE(s->isMoving());
  EXPECT_FALSE(s->shouldStop());
  EXPECT_EQ(s->rotAction(), nullptr);
  const auto where = s->spinner()->rotation();
  advance(2);
  EXPECT_EQ(s->spinner()->rotation(), where);
  EXPECT_EQ(s->parent(), window) << "it stays attached";
  s->start();
  advance(0.25);
  EXPECT_NE(s->spinner()->rotation(), where);
}

// Off the screen it wakes nobody: a detached spinner stops turning and turns on once attached again.
TEST_F(LoadingIndicatorTest, ADetachedSpinnerRestsAndTurnsOnWhenAttachedAgain) {
  auto s = spinner({{"shouldStart", true}});
  advance(0.25);
  s->detach();
  EXPECT_FALSE(engine.nextWakeup()) << "nothing is left to animate";
  const auto where = s->spinner()->rotation();
  advance(2);
  EXPECT_EQ(s->spinner()->rotation(), where);
  s->attachTo(*window);
  ASSERT_TRUE(s->rotAction());
  // The turn starts afresh on attaching: a quarter second gives 90 degrees, where going on from
  // the earlier 90 would give 180.
  advance(0.25);
  EXPECT_NEAR(s->spinner()->rotation(), 90, 0.5);
  s->stop();
  s->detach();
  s->attachTo(*window);
  EXPECT_EQ(s->rotAction(), nullptr) << "a stopped spinner stays still";
}

TEST_F(LoadingIndicatorTest, StartedByItsOptionsAndRemovedWhenStopped) {
  auto s = spinner({{"shouldStart", true}, {"removeWhenStopped", true}});
  EXPECT_TRUE(s->isMoving());
  s->stop();
  EXPECT_EQ(s->parent(), nullptr);
  EXPECT_TRUE(window->children().empty());
  auto idle = spinner();
  // The count is taken relative to now, as the first spinner is still alive and may hold the image
  // too.
  const auto held = resources.refCount(LoadingIndicator::kDefaultTexture).value_or(0);
  idle->destroy();
  // A second destroy() must not release the image again, so the count drops by exactly one.
  idle->destroy();
  EXPECT_EQ(resources.refCount(LoadingIndicator::kDefaultTexture).value_or(0), held - 1);
}

}  // namespace
}  // namespace ostrel
