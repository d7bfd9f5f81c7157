#include "ui/Effects.h"

#include "ui/LayoutValue.h"
#include "ui/Widget.h"

namespace ostrel {
namespace {

constexpr int kAlphaDecimals = 1;

double roundedAlpha(const Prop& prop) { return round(prop.color().a, kAlphaDecimals); }

}  // namespace

AnimationPtr Effects::fadeOut(Widget& widget, double alphaLevel, Seconds time) {
  const auto& prop = widget.rootProp();
  if (!prop || roundedAlpha(*prop) == alphaLevel) return nullptr;
  const auto from = prop->color();
  const auto level = static_cast<float>(alphaLevel);
  return Animation::color(widget.lifetime(), prop, {from.r * level, from.g * level, from.b * level, level}, time);
}

AnimationPtr Effects::fadeIn(Widget& widget, double alphaLevel, Seconds time) {
  const auto& prop = widget.rootProp();
  if (!prop) return nullptr;
  const double before = roundedAlpha(*prop);
  prop->setColor({0, 0, 0, 0});
  if (before > alphaLevel) return nullptr;
  const auto level = static_cast<float>(alphaLevel);
  return Animation::color(widget.lifetime(), prop, {level, level, level, level}, time);
}

}  // namespace ostrel
