#include "hosts/desktop/DesktopKeyboard.h"

#include <SDL.h>

#include "helpers/Utf8.h"

namespace ostrel {

DesktopKeyboard::Reports DesktopKeyboard::reportsOf(std::string_view osBrand) {
  return osBrand == "iOS" ? Reports::Edit : Reports::WholeText;
}

void DesktopKeyboard::show(std::string_view text) {
  text_ = text;
  if (visible_) return;
  visible_ = true;
  SDL_StartTextInput();
}

void DesktopKeyboard::hide() {
  if (!visible_) return;
  visible_ = false;
  SDL_StopTextInput();
}

void DesktopKeyboard::setText(std::string_view text) { text_ = text; }

std::string DesktopKeyboard::press(std::string_view character) {
  text_ += character;
  return reports_ == Reports::WholeText ? text_ : std::string(character);
}

void DesktopKeyboard::eraseLast() { text_.resize(utf8::lastCharacterStart(text_)); }

}  // namespace ostrel
