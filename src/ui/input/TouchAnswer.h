#pragma once
// What a touch handler answers to a gesture event: it takes it, lets the next candidate have it, or
// swallows it so that nobody further sees it.

namespace ostrel {

enum class TouchAnswer : int {
  Swallow = -1,
  Decline = 0,
  Take = 1,
};

}  // namespace ostrel
