#include "hosts/desktop/PlayerGesture.h"

#include <gtest/gtest.h>

namespace ostrel::host {
namespace {

constexpr float kHeight = 800;

TEST(PlayerGesture, ATapPausesAndASteepSwipeUpHandsOverWhereAllowed) {
  struct Case {
    const char* what;
    bool mayHandOver;
    float x1, y1, x2, y2;
    PlayerAction action;
  };
  const Case cases[] = {
      {"a tap", true, 400, 400, 400, 400, PlayerAction::TogglePause},
      {"a tap that wanders a little", false, 400, 400, 415, 410, PlayerAction::TogglePause},
      {"a swipe up", true, 400, 700, 420, 300, PlayerAction::HandOver},
      {"a swipe up where no box takes it", false, 400, 700, 420, 300, PlayerAction::None},
      {"too short a swipe up", true, 400, 700, 400, 600, PlayerAction::None},
      {"a swipe down", true, 400, 300, 400, 700, PlayerAction::None},
      {"a slanting swipe", true, 200, 700, 600, 400, PlayerAction::None},
  };
  for (const auto& c : cases) {
    PlayerGesture gesture(kHeight, c.mayHandOver);
    gesture.down(c.x1, c.y1);
    EXPECT_EQ(gesture.up(c.x2, c.y2), c.action) << c.what;
  }
}

TEST(PlayerGesture, AReleaseWithoutAPressMeansNothing) {
  PlayerGesture gesture(kHeight, true);
  EXPECT_EQ(gesture.up(10, 10), PlayerAction::None);
  gesture.down(10, 10);
  EXPECT_EQ(gesture.up(10, 10), PlayerAction::TogglePause);
  EXPECT_EQ(gesture.up(10, 10), PlayerAction::None);
}

}  // namespace
}  // namespace ostrel::host
