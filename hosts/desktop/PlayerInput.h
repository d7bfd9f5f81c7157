#pragma once
// Hands SDL's input to the full-screen player instead of the client: the left mouse button and the
// first finger as touches, Escape and the back key to close it.

#include <SDL.h>

#include "hosts/desktop/DesktopOptions.h"
#include "hosts/desktop/DesktopPlayer.h"

namespace ostrel::host {

class PlayerInput {
public:
  PlayerInput(DesktopPlayer& player, WindowSize window) : player_(player), window_(window) {}

  void handle(const SDL_Event& event);

private:
  DesktopPlayer& player_;
  WindowSize window_;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
};

}  // namespace ostrel::host
