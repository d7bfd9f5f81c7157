#pragma once
// The piece of the screen's background that lies under the widget, drawn again above what scrolls
// beneath it, so that a list passing under the top bar disappears into the background itself. It
// follows the background's placement, crop included, on any screen.

#include <string_view>

#include "ui/Widget.h"

namespace ostrel {

class BackgroundPiece : public Widget {
public:
  [[nodiscard]] std::string_view className() const override { return "BackgroundPiece"; }
  void updateDimensions() override;
};

}  // namespace ostrel
