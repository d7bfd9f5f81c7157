#pragma once
// A finger that flings the same stretch again and again: down, ten moves a frame apart, up with a
// hard velocity, then the motion is left to run. Every few gestures it turns, so that a long list is
// run through and back.

#include <cstdint>

#include "bench/BenchClient.h"

namespace ostrel::bench {

struct Fling {
  double fromX = 0;
  double fromY = 0;
  double toX = 0;
  double toY = 0;
  double velocityX = 0;  // as the host reports it, in the direction from `from` to `to`
  double velocityY = 0;
  int framesPerGesture = 45;
  int gesturesPerTurn = 6;

  // The input of frame `frame` of the run, given to the client.
  void input(BenchClient& bench, std::int64_t frame) const {
    constexpr int kMoves = 10;
    const auto gesture = frame / framesPerGesture;
    const auto step = static_cast<int>(frame % framesPerGesture);
    const bool back = (gesture / gesturesPerTurn) % 2 == 1;
    const double x0 = back ? toX : fromX;
    const double y0 = back ? toY : fromY;
    const double x1 = back ? fromX : toX;
    const double y1 = back ? fromY : toY;
    if (step == 0) {
      bench.setVelocity(back ? -velocityX : velocityX, back ? -velocityY : velocityY);
      bench.touch(TouchPhase::Down, x0, y0);
    } else if (step <= kMoves) {
      const double share = static_cast<double>(step) / kMoves;
      bench.touch(TouchPhase::Move, x0 + (x1 - x0) * share, y0 + (y1 - y0) * share);
    } else if (step == kMoves + 1) {
      bench.touch(TouchPhase::Up, x1, y1);
    }
  }
};

}  // namespace ostrel::bench
