/*
 * Works out where a run of equal-sized items starts along one axis, then gives each its offset
 * through moveWidgetTo, which writes the widget's own fields and, when it has a prop, that prop's
 * location. The item list, gap and item size must be set beforehand, and nothing moves while the
 * area's size on the axis is unset.
 */
#include "widgets/containers/AutoPosition.h"

#include <cstddef>

namespace ostrel {

double AutoPosition::total() const {
  const auto n = static_cast<double>(items_.size());
  if (n == 0) return 0;
  return n * itemDim_ + (n - 1) * gap_;
}

void AutoPosition::autoPosition(const Widget& area) {
  const double step = gap_ + itemDim_;
  if (direction_ == kHorizontal) {
    if (!area.width) return;
    // Centred even when the row is wider than the widget.
    const double first = (*area.width - total()) / 2;
    for (std::size_t i = 0; i < items_.size(); ++i) moveWidgetTo(*items_[i], first + double(i) * step, std::nullopt);
    return;
  }
  if (!area.height) return;
  // Three items of 100 with gaps of 10 total 320: a height of 400 starts them at 40, a height of
  // 300 at 0.
  const double first = total() < *area.height ? (*area.height - total()) / 2 : 0;
  for (std::size_t i = 0; i < items_.size(); ++i) moveWidgetTo(*items_[i], std::nullopt, first + double(i) * step);
}

void moveWidgetTo(Widget& widget, std::optional<double> x, std::optional<double> y) {
  // The layout values change too, so that the next layout pass keeps the place.
  if (x) widget.offsetXDefault = *x;
  if (y) widget.offsetYDefault = *y;
  if (x) widget.offsetX = *x;
  if (y) widget.offsetY = *y;
  const auto& prop = widget.rootProp();
  if (!prop) return;
  Vec2 scale{1, 1};
  // The location is divided by the parent's scale, so an offset of 100 under a scale of 2 becomes
  // 50. A zero scale counts as 1.
  if (const auto parent = widget.parent(); parent && parent->rootProp()) scale = parent->rootProp()->scale();
  const auto location = prop->location();
  prop->setLocation({x ? static_cast<float>(*x / (scale.x != 0 ? scale.x : 1)) : location.x,
                     y ? static_cast<float>(*y / (scale.y != 0 ? scale.y : 1)) : location.y});
}

}  // namespace ostrel
