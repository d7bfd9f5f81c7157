/*
 * Every change of text, from the owner, the keyboard or a layout pass, runs through setText, which
 * tidies and caps it, stores it whole in internalText_ and shows only the tail that fits, masked
 * for a password. A tap passes the focus gate and reaches handleGainFocus, which raises
 * ShowKeyboardEvent and binds the field to the keyboard host. The keyboard callbacks act only
 * while isFocused_ is set. The cursor mark exists only in the shown string, never in the stored
 * text, and the hint appears only while the stored text is empty.
 */
#include "widgets/EditTextField.h"

#include <nlohmann/json.hpp>

#include "app/AppController.h"
#include "engine/NinePatch.h"
#include "helpers/Gettext.h"
#include "helpers/Utf8.h"

namespace ostrel {
namespace {

constexpr Color kDefaultActiveColor = Color::straight(150 / 255.0f, 150 / 255.0f, 150 / 255.0f, 1);
constexpr Color kDefaultFocusedColor = Color::straight(0, 0, 0, 1);
constexpr double kDefaultTextLineHeight = 0.5;

// The field's frame: rounded corners of 8 pixels that keep their size at any field size.
std::shared_ptr<NinePatch> sharedFrame() {
  // A weak pointer leaves ownership with the fields: the frame goes with its last user, and the
  // next field builds a new one.
  static std::weak_ptr<NinePatch> shared;
  auto patch = shared.lock();
  if (!patch) {
    patch = std::make_shared<NinePatch>(NinePatch::Bands{0.2f, 0.6f, 0.2f}, NinePatch::Bands{0.2f, 0.6f, 0.2f});
    shared = patch;
  }
  return patch;
}

// The fallback replaces the colour as a whole, not channel by channel: a record with only r = 0
// gives 0, 1, 1, 1.
Color colorOf(const Record& color, Color fallback) {
  if (!color.isObject()) return fallback;
  const auto channel = [&](std::string_view key) { return static_cast<float>(color.number(key).value_or(1)); };
  return Color::straight(channel("r"), channel("g"), channel("b"), channel("a"));
}

// Runs of spaces become one space; other white space stays.
std::string collapseSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // "a   b" becomes "a b"; a run at the very start also leaves one space, since the first
    // character is kept whatever it is.
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

KeyboardHost* keyboardHost() {
  auto* app = AppController::current();
  return app ? &app->keyboard() : nullptr;
}

}  // namespace

std::shared_ptr<Deck> EditTextField::defaultDeck() const { return sharedFrame(); }

void EditTextField::initialize(const Record& options) {
  Widget::initialize(options);
  internalText_ = gettext(options.text("internalText").value_or(""));
  hintText_ = gettext(options.text("hintText").value_or(""));
  inputType_ = options.text("inputType").value_or("text");
  // A negative limit counts as no limit, while 0 cuts every text to nothing.
  if (const auto limit = options.integer("maxCharacterCount"); limit && *limit >= 0) {
    maxCharacterCount_ = static_cast<std::size_t>(*limit);
  }
  isPassword_ = options.boolean("isPassword").value_or(false);
  activeColor_ = colorOf(options.record("activeColor"), kDefaultActiveColor);
  focusedColor_ = colorOf(options.record("focusedColor"), kDefaultFocusedColor);

  const nlohmann::json box = {
      {"width", "95%"},       {"height", "100%"},
      {"alignX", "center"},   {"alignY", "center"},
      {"textAlignX", "left"}, {"textAlignY", "center"},
      {"text", hintText_},    {"lineHeight", options.number("textLineHeight").value_or(kDefaultTextLineHeight)}};
  textBox_ = Widget::create<TextContainer>(Record(box));
  textBox_->attachTo(*this, 0, 0);
  // This has to follow the creation of the text box, because showColor does nothing without one.
  showColor(activeColor_);
  getInputCtx().addProp(rootProp());
}

void EditTextField::applyDimensions() {
  Widget::applyDimensions();
  if (!textBox_ || destroyed()) return;
  // The text box learns its width in this pass, so the text is cropped again.
  textBox_->updateDimensions();
  // An empty field with the focus is left as it is, so that a layout pass does not replace its
  // cursor mark with the hint.
  if (internalText_.empty()) {
    if (!isFocused_) displayHint();
    return;
  }
  setText(internalText_, isFocused_);
  if (!isFocused_) calculateCursorPos();
}

void EditTextField::showColor(const Color& color) {
  if (textBox_ && textBox_->rootProp()) textBox_->rootProp()->setColor(color);
}

std::string EditTextField::shown(std::string_view text) const {
  if (!isPassword_) return std::string(text);
  std::string mask;
  // It counts characters, not bytes: "é" takes two bytes but gives one mark.
  for (std::size_t n = utf8::length(text); n > 0; --n) mask += kMask;
  return mask;
}

void EditTextField::setText(std::string_view text, bool withCursor) {
  // A password is kept exactly as typed; elsewhere a run of spaces is a slip of the thumb.
  std::string kept = isPassword_ ? std::string(text) : collapseSpaces(text);
  // Limits are in bytes: with a limit of 5, "abcdé" (6 bytes) becomes "abcd", because a cut at
  // byte 5 would split the last character.
  if (maxCharacterCount_ && kept.size() >= *maxCharacterCount_) {
    kept.resize(utf8::boundaryAtOrBefore(kept, *maxCharacterCount_));
    // The keyboard must not keep characters the field dropped.
    if (auto* keyboard = keyboardHost()) keyboard->setKeyboardText(kept);
  }
  // `text` may be a view into internalText_ itself, as in onKeyboardDelete, so it must not be read
  // after this assignment; `kept` is the copy that makes it possible.
  internalText_ = std::move(kept);
  const auto visible = shown(cropText(internalText_));
  if (!textBox_) return;
  if (!withCursor) {
    textBox_->setText(visible);
    return;
  }
  // The position counts bytes of the shown string, not of the stored one, and must be set before
  // addCursor reads it: 5 shown bytes give position 6, the end.
  setCursorPos(static_cast<int>(visible.size()) + 1);
  textBox_->setText(addCursor(visible));
}

std::string EditTextField::cropText(std::string_view text) {
  // Without a width or a font nothing can be measured, and the text comes back whole with its
  // start at 1.
  translatedTextStart_ = 1;
  if (!textBox_ || !textBox_->width || !textBox_->textBox()) return std::string(text);
  const auto& font = textBox_->textBox()->font();
  if (!font) return std::string(text);
  const double limit = kCropShare * *textBox_->width;
  std::size_t start = 0;
  // What must fit is what the box shows: the mask, for a password.
  while (start < text.size() && font->measure(shown(text.substr(start))) >= limit) {
    // Whole characters go from the front until the rest fits; if not even the last one fits, the
    // result is empty.
    start += utf8::decode(text, start).length;
  }
  translatedTextStart_ = start + 1;
  return std::string(text.substr(start));
}

std::string EditTextField::addCursor(std::string_view text) const {
  // setCursorPos keeps the position at 1 or more, so the subtraction cannot go below zero;
  // position 3 in "abcd" gives "ab|cd".
  const auto at = std::min(static_cast<std::size_t>(cursorPos_ - 1), text.size());
  std::string out(text.substr(0, at));
  out += kCursor;
  out.append(text.substr(at));
  return out;
}

TouchAnswer EditTextField::handleGainFocus() {
  if (destroyed()) return TouchAnswer::Decline;
  const auto keep = shared_from_this();
  // The flag is set before the event goes out, so that the check after it can tell whether a
  // handler took the focus away.
  isFocused_ = true;
  showColor(focusedColor_);
  setText(internalText_, true);
  auto* app = AppController::current();
  if (!app) return TouchAnswer::Take;
  AppController::onEvent<ShowKeyboardEvent>({keep, internalText_, inputType_});
  // The host may have given the focus to someone else meanwhile.
  if (!isFocused_) return TouchAnswer::Take;
  app->keyboard().bindInput(std::dynamic_pointer_cast<KeyboardInput>(keep));
  // Android's keyboard starts empty; it is told the field's text.
  if (!AppController::isiOS()) app->keyboard().setKeyboardText(internalText_);
  return TouchAnswer::Take;
}

// This changes only the field itself; handleLooseFocus also raises the event that hides the
// keyboard.
void EditTextField::looseFocus() {
  isFocused_ = false;
  if (internalText_.empty()) {
    displayHint();
    return;
  }
  // A field with text keeps the focused colour after it loses the focus; activeColor_ is used for
  // the hint.
  showColor(focusedColor_);
  setText(internalText_);
}

void EditTextField::handleLooseFocus() {
  const auto keep = shared_from_this();
  looseFocus();
  if (AppController::current()) AppController::onEvent<HideKeyboardEvent>({keep, {}});
}

void EditTextField::setTextVisible(bool visible) {
  if (textBox_) textBox_->setVisible(visible);
}

void EditTextField::displayHint() {
  showColor(activeColor_);
  if (textBox_) textBox_->setText(hintText_);
}

void EditTextField::onKeyboardText(std::string_view text) {
  if (!isFocused_) return;
  const auto typed = utf8::sanitize(text);
  // Android reports the keyboard's whole text; iOS the characters of one key press.
  setText(AppController::current() && AppController::isiOS() ? internalText_ + typed : typed, true);
}

void EditTextField::onKeyboardDelete() {
  if (!isFocused_ || internalText_.empty()) return;
  // Deleting from "aé" leaves "a": both bytes of the last character go together.
  setText(std::string_view(internalText_).substr(0, utf8::lastCharacterStart(internalText_)), true);
}

void EditTextField::onKeyboardDone() {
  if (!isFocused_) return;
  const auto keep = shared_from_this();  // the owner's action may close the dialog around the field
  // The action is copied first, because destroy clears doneAction_ and could otherwise do so while
  // it runs.
  if (const auto done = doneAction_) done();
}

std::optional<TouchAnswer> EditTextField::onTouchTap(const GestureEvent&) {
  if (isFocused_) return TouchAnswer::Take;
  if (const auto gate = focusGate_; gate && !gate()) return TouchAnswer::Decline;
  return handleGainFocus();
}

std::optional<TouchAnswer> EditTextField::onTouchEnd(const GestureEvent&) {
  if (!isFocused_) return TouchAnswer::Decline;
  if (AppController::current()) AppController::setKeyboardVisible(false);
  handleLooseFocus();
  return TouchAnswer::Take;
}

void EditTextField::destroy() {
  if (destroyed()) return;
  const auto keep = shared_from_this();
  if (isFocused_) {
    // Cleared before the keyboard is hidden, so that a late keyboard callback finds the field
    // unfocused and changes nothing.
    isFocused_ = false;
    // A field that goes with the keyboard up must not stay the host's focused field.
    if (auto* keyboard = keyboardHost(); keyboard && keyboard->focusedTextField().get() == this) {
      keyboard->hideKeyboard();
      keyboard->setFocusedTextField(nullptr);
    }
  }
  Widget::destroy();
  focusGate_ = nullptr;
  doneAction_ = nullptr;
  textBox_ = nullptr;
}

}  // namespace ostrel
