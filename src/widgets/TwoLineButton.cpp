#include "widgets/TwoLineButton.h"

#include <nlohmann/json.hpp>

namespace ostrel {
namespace {

// The label sits this far below the centre whatever the options say, to leave the top to the caption.
constexpr std::string_view kLabelOffset = "20%";

}  // namespace

void TwoLineButton::initialize(const Record& options) {
  auto own = options.isObject() ? *options.json() : nlohmann::json::object();
  own["buttonOffset"] = kLabelOffset;
  Button::initialize(Record(own));
  hintText_ = options.text("hintText").value_or("");
  nlohmann::json caption = {{"width", "90%"},     {"height", "33%"},        {"offsetX", 0},      {"offsetY", "8%"},
                            {"alignX", "center"}, {"textAlignX", "center"}, {"lineHeight", 0.8}, {"text", ""}};
  // A layout may quieten the caption beside the label.
  if (const auto* color = options.member("subTextColor").json(); color && color->is_object()) caption["color"] = *color;
  if (const auto size = options.number("subTextLineHeight")) caption["lineHeight"] = *size;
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
