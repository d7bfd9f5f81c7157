#pragma once
// A button with a caption line near its top edge and its label, or a hint while the label is
// empty, lower down.

#include <string>
#include <string_view>

#include "widgets/Button.h"
#include "widgets/TextContainer.h"

namespace ostrel {

class TwoLineButton : public Button {
public:
  [[nodiscard]] std::string_view className() const override { return "TwoLineButton"; }

  void initialize(const Record& options) override;
  void applyDimensions() override;
  void destroy() override;

  void setSubText(std::string_view text);
  [[nodiscard]] const std::string& hintText() const { return hintText_; }
  [[nodiscard]] const TextContainerPtr& subTextBox() const { return subTextBox_; }

private:
  std::string hintText_;
  TextContainerPtr subTextBox_;
};

}  // namespace ostrel
