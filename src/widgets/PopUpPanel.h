#pragma once
// The framed body of a pop-up window: its image drawn on one stretchable nine-patch that every
// pop-up panel shares, so that the rounded frame keeps its corners at any panel size.

#include <string_view>

#include "ui/Widget.h"

namespace ostrel {

class PopUpPanel : public Widget {
public:
  [[nodiscard]] std::string_view className() const override { return "PopUpPanel"; }

protected:
  [[nodiscard]] std::shared_ptr<Deck> defaultDeck() const override;
};

}  // namespace ostrel
