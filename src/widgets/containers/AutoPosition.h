#pragma once
// Spaces equal-sized items evenly along one axis and centres the row or column in the widget that
// holds them. A column taller than its widget starts at the top instead, so that it can be scrolled.

#include <string>
#include <vector>

#include "ui/Widget.h"

namespace ostrel {

class AutoPosition {
public:
  static constexpr std::string_view kHorizontal = "horizontal";

  virtual ~AutoPosition() = default;

  // "horizontal", or anything else for vertical.
  void setDirection(std::string direction) { direction_ = std::move(direction); }
  void setGap(double gap) { gap_ = gap; }
  void setItemDim(double size) { itemDim_ = size; }

  [[nodiscard]] const std::string& direction() const { return direction_; }
  [[nodiscard]] double gap() const { return gap_; }
  [[nodiscard]] double itemDim() const { return itemDim_; }
  [[nodiscard]] const std::vector<WidgetPtr>& items() const { return items_; }

  // Places the items inside `area`, once its size on the axis is known; each keeps its other coordinate.
  void autoPosition(const Widget& area);

protected:
  AutoPosition() = default;
  // The length of n items with the gaps between them.
  [[nodiscard]] double total() const;

  std::string direction_{kHorizontal};
  std::vector<WidgetPtr> items_;
  double gap_ = 0;
  double itemDim_ = 0;
};

// Moves an attached widget to a new offset on one axis, in its parent's pixels.
void moveWidgetTo(Widget& widget, std::optional<double> x, std::optional<double> y);

}  // namespace ostrel
