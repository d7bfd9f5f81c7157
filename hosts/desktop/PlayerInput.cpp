/*
 * Turns SDL's mouse, finger and key events into calls on the player, following one finger from its
 * down to its own up so that the two calls pair.
 */
#include "hosts/desktop/PlayerInput.h"

namespace ostrel::host {

void PlayerInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes mouse events out of touches; without the second test one touch could reach
      // the player twice.
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        player_.touchDown(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      }
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        player_.touchUp(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      }
      return;
    case SDL_FINGERDOWN:
      // Further fingers are ignored while the first is down, and their lifts fail the id test
      // below.
      if (fingerDown_) return;
      fingerDown_ = true;
      finger_ = event.tfinger.fingerId;
      // Finger positions come as shares of the window: 0.5 across a width of 1280 becomes 640.
      player_.touchDown(event.tfinger.x * static_cast<float>(window_.width),
                        event.tfinger.y * static_cast<float>(window_.height));
      return;
    case SDL_FINGERUP:
      if (!fingerDown_ || event.tfinger.fingerId != finger_) return;
      fingerDown_ = false;
      player_.touchUp(event.tfinger.x * static_cast<float>(window_.width),
                      event.tfinger.y * static_cast<float>(window_.height));
      return;
    case SDL_KEYDOWN:
      if (event.key.repeat) return;
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) player_.escape();
      return;
    default:
      return;
  }
}

}  // namespace ostrel::host
