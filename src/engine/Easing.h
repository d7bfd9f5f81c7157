#pragma once
// The curves that shape an animation's progress. "In" curves ease into their target: they start fast
// and arrive gently, which is what flings and slides want. "Out" curves leave gently and speed up.
// "Smooth" curves do both. The soft family bends least, the sharp family most.

namespace ostrel {

enum class Ease {
  Linear,
  EaseIn,
  EaseOut,
  Smooth,  // ease in and out: the default of every animation
  SoftEaseIn,
  SoftEaseOut,
  SoftSmooth,
  SharpEaseIn,
  SharpEaseOut,
  SharpSmooth,
};

inline constexpr Ease kDefaultEase = Ease::Smooth;

// Progress at time fraction t; t is clamped to 0..1, and every curve gives 0 at 0 and 1 at 1.
[[nodiscard]] double ease(Ease curve, double t);

}  // namespace ostrel
