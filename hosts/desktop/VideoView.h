#pragma once
// Shows the player's picture on the SDL renderer: a streaming texture that takes each new picture,
// drawn opaque over the client's frame, in the whole window or in the trailer's area.

#include <SDL.h>

#include "hosts/desktop/MpvPlayer.h"

namespace ostrel::host {

class VideoView {
public:
  // The renderer stays the caller's and must outlive this view.
  explicit VideoView(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~VideoView();
  VideoView(const VideoView&) = delete;
  VideoView& operator=(const VideoView&) = delete;

  // Draws the player's current picture into `area`, rendering a newer one first when the player has
  // one or the area changed its size.
  void draw(MpvPlayer& player, const SDL_Rect& area);
  // Lets the texture go, as when nothing plays.
  void release();

private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  const MpvPlayer* shown_ = nullptr;  // whose picture the texture holds
  int width_ = 0;
  int height_ = 0;
};

}  // namespace ostrel::host
