/*
 * Adds a second TextContainer to the base button and takes it through the same layout, visibility
 * and destroy steps as the label.
 */
#include "widgets/carousels/TwoLineCarouselButton.h"

namespace ostrel {

nlohmann::json TwoLineCarouselButton::labelOptions(const Record& options) const {
  auto label = CarouselButton::labelOptions(options);
  // A labelHeight in the options wins over this default of 75%.
  if (!options.has("labelHeight")) label["height"] = "75%";
  return label;
}

void TwoLineCarouselButton::initialize(const Record& options) {
  CarouselButton::initialize(options);
  nlohmann::json sub = {{"width", "80%"},   {"height", "60%"}, {"offsetX", 0},
                        {"offsetY", "55%"}, {"text", ""},      {"shouldExpand", true}};
  if (const auto* color = options.member("subTextColor").json(); color && color->is_object()) sub["color"] = *color;
  if (const auto size = options.number("subTextLineHeight")) sub["lineHeight"] = *size;
  subTextBox_ = Widget::create<TextContainer>(Record(sub));
}

void TwoLineCarouselButton::applyDimensions() {
  CarouselButton::applyDimensions();
  if (!width || !subTextBox_ || !inPlacedCarousel()) return;
  placeText(*subTextBox_);
  // Runs after the base has laid out the label, so the entry can still grow for a longer second
  // line; the decorations come last, when the width is final.
  widenFor(*subTextBox_);
  placeDecorations();
}

void TwoLineCarouselButton::setSubText(std::optional<std::string_view> text) {
  // Does nothing before initialize or after destroy, when there is no box.
  if (subTextBox_) subTextBox_->setText(text);
}

void TwoLineCarouselButton::setTextsVisible(bool visible) {
  CarouselButton::setTextsVisible(visible);
  if (subTextBox_) subTextBox_->setVisible(visible);
}

void TwoLineCarouselButton::destroy() {
  if (destroyed()) return;
  if (subTextBox_) subTextBox_->destroy();
  CarouselButton::destroy();
  subTextBox_ = nullptr;
}

}  // namespace ostrel
