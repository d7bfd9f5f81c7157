#pragma once
// A menu entry with a second, smaller line of text under its label, for folders and recordings. The
// background is as wide as the wider of the two lines needs.

#include <optional>
#include <string_view>

#include "widgets/carousels/CarouselButton.h"

namespace ostrel {

class TwoLineCarouselButton : public CarouselButton {
public:
  [[nodiscard]] std::string_view className() const override { return "TwoLineCarouselButton"; }

  void initialize(const Record& options) override;
  void applyDimensions() override;
  void destroy() override;

  // A missing text keeps the old one.
  void setSubText(std::optional<std::string_view> text);
  [[nodiscard]] const TextContainerPtr& subTextBox() const { return subTextBox_; }

protected:
  [[nodiscard]] nlohmann::json labelOptions(const Record& options) const override;
  void setTextsVisible(bool visible) override;

private:
  TextContainerPtr subTextBox_;
};

}  // namespace ostrel
