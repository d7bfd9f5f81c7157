#pragma once
// Animated fades of a widget's root visual. Every attached child takes its colour from its parent's
// root visual, so a fade carries the whole subtree with it. Each fade returns the animation it
// started, to which the caller may attach its own stop listener, or null when nothing was started.

#include "engine/Animation.h"
#include "engine/Seconds.h"

namespace ostrel {

class Widget;

class Effects {
public:
  static constexpr Seconds kDefaultTime{1.0};

  // Eases the colour to (r × level, g × level, b × level, level), unless the alpha, rounded to one
  // decimal, already stands at `level`.
  static AnimationPtr fadeOut(Widget& widget, double alphaLevel, Seconds time = kDefaultTime);
  // Makes the widget transparent at once, then eases all four channels to `level`, unless the alpha
  // it had, rounded to one decimal, was above `level`: then it stays transparent.
  static AnimationPtr fadeIn(Widget& widget, double alphaLevel, Seconds time = kDefaultTime);
};

}  // namespace ostrel
