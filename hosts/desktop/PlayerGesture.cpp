/*
 * Judges a touch by its two end points alone, once it lifts.
 */
#include "hosts/desktop/PlayerGesture.h"

#include <cmath>

namespace ostrel::host {

void PlayerGesture::down(float x, float y) {
  pressed_ = true;
  downX_ = x;
  downY_ = y;
}

PlayerAction PlayerGesture::up(float x, float y) {
  if (!pressed_) return PlayerAction::None;
  pressed_ = false;
  const float dx = x - downX_;
  const float dy = y - downY_;
  if (std::hypot(dx, dy) <= kTapSlopPixels) return PlayerAction::TogglePause;
  // With a height of 1000, 200 up and 100 sideways passes; 200 up and 101 sideways does not.
  const bool upward = -dy >= screenHeight_ * kSwipeShareOfHeight && -dy >= std::abs(dx) * kSwipeSteepness;
  return upward && mayHandOver_ ? PlayerAction::HandOver : PlayerAction::None;
}

}  // namespace ostrel::host
