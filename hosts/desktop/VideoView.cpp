/*
 * Keeps one texture of the area's size, refills it when the size, the player or the picture
 * changes, and copies it to the renderer on each draw.
 */
#include "hosts/desktop/VideoView.h"

namespace ostrel::host {

VideoView::~VideoView() { release(); }

void VideoView::release() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  shown_ = nullptr;
  width_ = 0;
  height_ = 0;
}

void VideoView::draw(MpvPlayer& player, const SDL_Rect& area) {
  if (area.w <= 0 || area.h <= 0) return;
  const bool resized = area.w != width_ || area.h != height_;
  if (resized) {
    release();
    // Blue, green, red and an unused byte in memory order: the player's picture as it is.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, area.w, area.h);
    // The stored size is still 0 here, so the next draw tries again.
    if (!texture_) return;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    width_ = area.w;
    height_ = area.h;
  }
  if (resized || shown_ != &player || player.frameDue()) {
    const VideoFrame frame = player.renderFrame(area.w, area.h);
    // After a resize shown_ is still null, so the next draw asks for the picture again.
    if (!frame.pixels) return;
    SDL_UpdateTexture(texture_, nullptr, frame.pixels, static_cast<int>(frame.stride));
    shown_ = &player;
  }
  SDL_RenderCopy(renderer_, texture_, nullptr, &area);
}

}  // namespace ostrel::host
