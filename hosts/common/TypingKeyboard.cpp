/*
 * Tracks a device keyboard's state as the application and the user change it; `show`, `hide` and
 * `setText` update the state before calling their hook, so an override sees the new values.
 */
#include "hosts/common/TypingKeyboard.h"

#include "helpers/Utf8.h"

namespace ostrel::host {

TypingKeyboard::Reports TypingKeyboard::reportsOf(std::string_view osBrand) {
  return osBrand == "iOS" ? Reports::Edit : Reports::WholeText;
}

void TypingKeyboard::show(std::string_view text, std::string_view inputType) {
  const bool wasVisible = visible_;
  visible_ = true;
  text_ = text;
  inputType_ = inputType;
  shown(wasVisible);
}

void TypingKeyboard::hide() {
  const bool wasVisible = visible_;
  visible_ = false;
  hidden(wasVisible);
}

void TypingKeyboard::setText(std::string_view text) {
  text_ = text;
  textSet();
}

std::string TypingKeyboard::press(std::string_view character) {
  text_ += character;
  // With "ab" held, pressing "c" reports "abc" as whole text, or "c" as an edit.
  return reports_ == Reports::WholeText ? text_ : std::string(character);
}

void TypingKeyboard::eraseLast() { text_.resize(utf8::lastCharacterStart(text_)); }

}  // namespace ostrel::host
