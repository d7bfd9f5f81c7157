/*
 * Switches SDL text input only when visibility really changes, so repeated calls do nothing.
 */
#include "hosts/desktop/DesktopKeyboard.h"

#include <SDL.h>

namespace ostrel::host {

void DesktopKeyboard::shown(bool wasVisible) {
  if (!wasVisible) SDL_StartTextInput();
}

void DesktopKeyboard::hidden(bool wasVisible) {
  if (wasVisible) SDL_StopTextInput();
}

}  // namespace ostrel::host
