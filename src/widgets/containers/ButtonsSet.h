#pragma once
// A column (or row) of equal-sized buttons hanging from a scroll transform of their own, so that
// moving the transform scrolls them all: one level of a side bar, or a list pushed as a further
// level. Items are added one at a time; the owner then places them with `autoPosition`.

#include <string_view>

#include "ui/Widget.h"
#include "widgets/containers/AutoPosition.h"

namespace ostrel {

class ButtonsSet : public Widget, public AutoPosition {
public:
  static constexpr double kDefaultGap = 10;  // pixels between items

  [[nodiscard]] std::string_view className() const override { return "ButtonsSet"; }

  void initialize(const Record& options) override;
  void destroy() override;

  // Attaches the item, hangs it from the scroll transform and takes its height as the item size.
  void addItem(const WidgetPtr& item);
  // Detaches every item, last first, without destroying them.
  void removeItems();
  void autoPosition() { AutoPosition::autoPosition(*this); }

  [[nodiscard]] const PropPtr& transform() const { return transform_; }

private:
  PropPtr transform_;
};

using ButtonsSetPtr = std::shared_ptr<ButtonsSet>;

}  // namespace ostrel
