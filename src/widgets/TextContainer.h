#pragma once
// A block of text: the widget's root visual is the text box itself, so children and links hang from
// the text. It takes no touches. The text size follows the widget's height; a box that may widen
// grows in steps while its text overflows, and never shrinks again.

#include <optional>
#include <string>
#include <string_view>

#include "engine/TextBox.h"
#include "ui/Widget.h"

namespace ostrel {

class TextContainer : public Widget {
public:
  static constexpr double kExpandFactor = 10;  // pixels per widening step
  static constexpr double kDefaultLineHeight = 0.5;

  [[nodiscard]] std::string_view className() const override { return "TextContainer"; }

  void initialize(const Record& options) override;
  void applyDimensions() override;
  void destroy() override;

  // A missing text keeps the old one. Widening waits for the next layout pass.
  void setText(std::optional<std::string_view> text);
  [[nodiscard]] const std::string& text() const { return text_; }
  void setVisible(bool visible);
  // Pixels added to the box's width by widening so far.
  [[nodiscard]] double pixelsExpanded() const { return expandCounter_ * kExpandFactor; }
  // Widens the box step by step while its text overflows, up to the screen's width.
  void expandRect();

  [[nodiscard]] const TextBoxPtr& textBox() const { return textBox_; }
  [[nodiscard]] int expandCounter() const { return expandCounter_; }
  bool shouldExpand = false;
  double lineHeight = kDefaultLineHeight;

protected:
  [[nodiscard]] std::shared_ptr<Deck> defaultDeck() const override;

private:
  void setBoxWidth(double boxWidth);

  std::string text_;
  TextBoxPtr textBox_;
  int expandCounter_ = 0;
};

using TextContainerPtr = std::shared_ptr<TextContainer>;

}  // namespace ostrel
