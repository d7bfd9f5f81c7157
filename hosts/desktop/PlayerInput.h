#pragma once
// Hands SDL's input to the full-screen player instead of the client: the left mouse button and the
// first finger as touches, Escape and the back key to close it.

#include <SDL.h>

#include "hosts/desktop/DesktopPlayer.h"

namespace ostrel::host {

class PlayerInput {
public:
  PlayerInput(DesktopPlayer& player, int windowWidth, int windowHeight)
      : player_(player), width_(windowWidth), height_(windowHeight) {}

  void handle(const SDL_Event& event);

private:
  DesktopPlayer& player_;
  int width_;
  int height_;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
};

}  // namespace ostrel::host
