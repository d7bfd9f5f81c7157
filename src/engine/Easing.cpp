/*
 * Shapes a clamped time fraction with power curves, where a higher power bends more and the
 * combined form joins one curve of each kind at the midpoint.
 */
#include "engine/Easing.h"

#include <algorithm>
#include <cmath>

namespace ostrel {
namespace {

constexpr double kSoftPower = 2;
constexpr double kPlainPower = 3;
constexpr double kSharpPower = 4;

// Fast start, gentle arrival.
double arrive(double t, double power) { return 1 - std::pow(1 - t, power); }
// Gentle start, fast arrival.
double leave(double t, double power) { return std::pow(t, power); }
double both(double t, double power) { return t < 0.5 ? leave(2 * t, power) / 2 : 0.5 + arrive(2 * t - 1, power) / 2; }

}  // namespace

double ease(Ease curve, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (curve) {
    case Ease::Linear:
      return t;
    case Ease::EaseIn:
      return arrive(t, kPlainPower);
    case Ease::EaseOut:
      return leave(t, kPlainPower);
    case Ease::Smooth:
      return both(t, kPlainPower);
    case Ease::SoftEaseIn:
      return arrive(t, kSoftPower);
    case Ease::SoftEaseOut:
      return leave(t, kSoftPower);
    case Ease::SoftSmooth:
      return both(t, kSoftPower);
    case Ease::SharpEaseIn:
      return arrive(t, kSharpPower);
    case Ease::SharpEaseOut:
      return leave(t, kSharpPower);
    case Ease::SharpSmooth:
      return both(t, kSharpPower);
  }
  return t;
}

}  // namespace ostrel
