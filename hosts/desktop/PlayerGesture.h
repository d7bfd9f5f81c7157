#pragma once
// What a touch on the full-screen player means, from where it went down and where it came up: a
// tap pauses or resumes, a swipe up hands the playback to the set-top box where that is allowed,
// anything else means nothing.

namespace ostrel::host {

enum class PlayerAction { None, TogglePause, HandOver };

class PlayerGesture {
public:
  static constexpr float kTapSlopPixels = 24;  // a tap may wander this far
  // A swipe up covers at least this share of the screen's height, mostly upward.
  static constexpr float kSwipeShareOfHeight = 0.15f;
  static constexpr float kSwipeSteepness = 2;  // vertical travel per unit of horizontal travel

  PlayerGesture(float screenHeight, bool mayHandOver) : screenHeight_(screenHeight), mayHandOver_(mayHandOver) {}

  void down(float x, float y);
  // The meaning of the touch that ends here; None without a down before it.
  [[nodiscard]] PlayerAction up(float x, float y);

private:
  float screenHeight_;
  bool mayHandOver_;
  bool pressed_ = false;
  float downX_ = 0;
  float downY_ = 0;
};

}  // namespace ostrel::host
