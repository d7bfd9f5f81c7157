#pragma once
// Raw touches as the host reports them, in window pixels.

namespace ostrel {

enum class TouchPhase { Down, Move, Up, Cancel };

struct TouchEvent {
  TouchPhase phase = TouchPhase::Down;
  int index = 0;  // which finger; the mouse is finger 0
  float x = 0;
  float y = 0;
  int tapCount = 1;  // 2 for the second down of a double tap
};

}  // namespace ostrel
