#include "widgets/TwoLineButton.h"

#include <nlohmann/json.hpp>

namespace ostrel {
namespace {

// The label sits this far below the centre whatever the options say, to leave the top to the caption.
constexpr std::string_view kLabelOffset = "35%";

}  // namespace

void TwoLineButton::initialize(const Record& options) {
  auto own = options.isObject() ? *options.json() : nlohmann::json::object();
  own["buttonOffset"] = kLabelOffset;
  Button::initialize(Record(own));
  hintText_ = options.text("hintText").value_or("");
  const nlohmann::json caption = {{"width", "90%"},    {"height", "33%"},    {"offsetX", 0},
                                  {"offsetY", "4%"},   {"alignX", "center"}, {"textAlignX", "center"},
                                  {"lineHeight", 0.8}, {"text", ""}};
  subTextBox_ = Widget::create<TextContainer>(Record(caption));
}

void TwoLineButton::applyDimensions() {
  Button::applyDimensions();
  if (labelText().empty()) showOnLabel(hintText_);
  if (subTextBox_ && !subTextBox_->destroyed()) subTextBox_->attachTo(*this, 0, 0);
}

void TwoLineButton::setSubText(std::string_view text) {
  if (subTextBox_) subTextBox_->setText(text);
}

void TwoLineButton::destroy() {
  if (destroyed()) return;
  Button::destroy();
  if (subTextBox_) subTextBox_->destroy();
  subTextBox_ = nullptr;
}

}  // namespace ostrel
