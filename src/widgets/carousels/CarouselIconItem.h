#pragma once
// What the menu's entries with an icon share, the common entry and the search entry: a
// stretchable background whose two plain states show the entry's default image, an icon at given
// pixel offsets, and a text placed at the label's offset that shows in the active and focused
// states and hides in the inactive one (a list behind an open sub-level).

#include "engine/Prop.h"
#include "ui/LayoutValue.h"
#include "widgets/carousels/CarouselItem.h"

namespace ostrel {

class CarouselIconItem : public CarouselItem {
public:
  void initialize(const Record& options) override;
  void calculateDimensions() override;
  void destroy() override;

  void onActiveState() override;
  void onInactiveState() override;
  void onFocusedState() override;

  [[nodiscard]] const PropPtr& icon() const { return icon_; }

  double iconWidth = 0;
  double iconHeight = 0;
  double iconOffsetTop = 0;
  double iconOffsetLeft = 0;
  double labelOffsetX = 0;

protected:
  // Whether the entry stands in a carousel whose pitch is resolved: only then is it laid out.
  [[nodiscard]] bool inPlacedCarousel() const;
  // Attaches a text of the entry at the label's offset, which lays the text out.
  void placeText(Widget& text);
  // Puts the icon at its pixel offsets and size for the background's scale now, one step above it.
  void placeIcon();
  // Shows or hides the entry's texts.
  virtual void setTextsVisible(bool visible) = 0;

private:
  LayoutValue iconWidthDefault = 0.0;
  LayoutValue iconHeightDefault = 0.0;
  LayoutValue iconOffsetTopDefault = 0.0;
  LayoutValue iconOffsetLeftDefault = 0.0;
  LayoutValue labelOffsetXDefault = 0.0;
  PropPtr icon_;
};

}  // namespace ostrel
