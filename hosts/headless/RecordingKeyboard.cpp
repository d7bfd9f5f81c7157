/*
 * Keeps the shown state and typed text in memory, and logs show, hide and text changes by name
 * alone.
 */
#include "hosts/headless/RecordingKeyboard.h"

#include "helpers/Utf8.h"

namespace ostrel::host {

void RecordingKeyboard::show(std::string_view text) {
  visible_ = true;
  text_ = text;
  log_.add("showKeyboard");
}

void RecordingKeyboard::hide() {
  visible_ = false;
  log_.add("hideKeyboard");
}

void RecordingKeyboard::setText(std::string_view text) {
  text_ = text;
  log_.add("setKeyboardText");
}

// In WholeText mode, typing "c" after "ab" returns "abc"; otherwise it returns just "c".
std::string RecordingKeyboard::press(std::string_view character) {
  text_ += character;
  return reports_ == Reports::WholeText ? text_ : std::string(character);
}

void RecordingKeyboard::eraseLast() { text_.resize(utf8::lastCharacterStart(text_)); }

}  // namespace ostrel::host
