#include "hosts/desktop/DesktopKeyboard.h"

#include <SDL.h>

namespace ostrel {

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

}  // namespace ostrel
