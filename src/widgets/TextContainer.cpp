/*
 * Shows a text in a box that is also the widget's own deck. Options are read once in initialize;
 * each applyDimensions then derives the box width and the font from the resolved width and height,
 * and widens the box if that is allowed and the text still overflows. Widening is kept as a count
 * of steps instead of a width, so a later pass starts from what was already reached.
 */
#include "widgets/TextContainer.h"

#include <cmath>

#include "engine/Engine.h"
#include "helpers/Gettext.h"

namespace ostrel {
namespace {

// The interface's text colour, #F2F5FA.
constexpr Color kTextColor{0xF2 / 255.0f, 0xF5 / 255.0f, 0xFA / 255.0f, 1};

// An unknown word falls back to left, without an error.
AlignX textAlignXOf(const std::string& text) {
  if (text == "center") return AlignX::Center;
  return text == "right" ? AlignX::Right : AlignX::Left;
}

// "right" is what layouts write for the bottom edge; "bottom" is taken as well.
AlignY textAlignYOf(const std::string& text) {
  if (text == "center") return AlignY::Center;
  return text == "right" || text == "bottom" ? AlignY::Bottom : AlignY::Top;
}

// A channel that is missing counts as 1, so an object with only r = 0 gives (0, 1, 1, 1). Anything
// but an object yields no colour, and the caller takes the default.
std::optional<Color> colorOf(const Record& color) {
  if (!color.isObject()) return std::nullopt;
  const auto channel = [&](std::string_view key) { return static_cast<float>(color.number(key).value_or(1)); };
  return Color::straight(channel("r"), channel("g"), channel("b"), channel("a"));
}

double screenWidth() {
  const auto* engine = Engine::current();
  return engine ? engine->viewport().width() : 0;
}

}  // namespace

std::shared_ptr<Deck> TextContainer::defaultDeck() const { return std::make_shared<TextBox>(); }

void TextContainer::initialize(const Record& options) {
  Widget::initialize(options);
  textBox_ = std::dynamic_pointer_cast<TextBox>(deck());
  shouldExpand = options.boolean("shouldExpand").value_or(false);
  lineHeight = options.number("lineHeight").value_or(kDefaultLineHeight);

  auto text = options.text("text").value_or("");
  if (options.boolean("gettext").value_or(false)) text = gettext(text);
  textBox_->setWrap(options.boolean("wrapChar").value_or(false) ? Wrap::Word : Wrap::Character);

  const auto alignXText = options.text("textAlignX");
  const auto alignYText = options.text("textAlignY");
  if (alignXText || alignYText) {
    // With only one axis given, the other is set to left or top; with neither, the text box keeps
    // its own alignment.
    textBox_->setAlignment(alignXText ? textAlignXOf(*alignXText) : AlignX::Left,
                           alignYText ? textAlignYOf(*alignYText) : AlignY::Top);
  }
  rootProp()->setColor(colorOf(options.record("color")).value_or(kTextColor));
  setText(text);
}

void TextContainer::setText(std::optional<std::string_view> text) {
  if (!text || !textBox_) return;
  text_ = std::string(*text);
  textBox_->setText(text_);
}

void TextContainer::setVisible(bool visible) {
  if (rootProp()) rootProp()->setVisible(visible);
}

void TextContainer::setBoxWidth(double boxWidth) {
  textBox_->setRect({0, 0, static_cast<float>(boxWidth), static_cast<float>(height.value_or(0))});
}

void TextContainer::applyDimensions() {
  Widget::applyDimensions();
  if (!width || !textBox_) return;
  // Earlier widening is added back here, since the base width knows nothing of it.
  setBoxWidth(*width + pixelsExpanded());
  // A height of 45 with a line height of 0.5 gives 22.5, floored to 22. A size of 0 asks for no
  // font.
  const auto textSize = std::floor(height.value_or(0) * lineHeight);
  auto* engine = Engine::current();
  textBox_->setFont(engine && textSize > 0 ? engine->font(static_cast<float>(textSize)) : nullptr);
  if (priority) rootProp()->setPriority(*priority + 1);
  if (shouldExpand && textBox_->overflows()) expandRect();
}

void TextContainer::expandRect() {
  if (!width || !textBox_) return;
  // A text that no width can hold (more lines than the height takes, an endless word) would widen
  // the box for ever: the screen's width is as far as it goes.
  const double limit = screenWidth();
  // With a width of 300 and a screen of 325, the box grows to 310 and 320 and stops, because 330
  // would pass the limit. Without an engine the limit is 0, so a box of any width stays as it is.
  while (textBox_->overflows() && *width + pixelsExpanded() + kExpandFactor <= limit) {
    ++expandCounter_;
    setBoxWidth(*width + pixelsExpanded());
  }
}

void TextContainer::destroy() {
  if (destroyed()) return;
  Widget::destroy();
  if (textBox_) textBox_->setText("");
  textBox_ = nullptr;
}

}  // namespace ostrel
