#pragma once
// Draws the engine's draw list on an SDL renderer: one geometry call per batch, premultiplied blending,
// and a GPU copy of every texture kept under its id until the list reports it released. Each upload
// is reported to its texture, which may then let go of its own copy of the pixels. On a GL
// renderer a frame is begun (`clear`) only once the previous one is finished, so that a driver which
// draws behind the caller's back never holds a queue of frames (and their memory).

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ostrel::host {

struct Rgba8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
};

class SdlRenderer {
public:
  // The renderer stays the caller's; it must outlive this object.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Begins a frame: waits until the previous one is drawn, then clears the current target to `ground`.
  void clear(Rgba8 ground);
  // Frees the released textures, then draws every batch onto the current target. Does not present.
  void draw(const DrawList& list);

  // Drops every GPU copy, as when the SDL renderer is about to go.
  void forgetTextures();

  [[nodiscard]] SDL_Renderer* sdl() const { return renderer_; }
  // Geometry calls made by the last draw.
  [[nodiscard]] int drawCalls() const { return drawCalls_; }
  // Texture uploads since the start, first ones and re-uploads alike.
  [[nodiscard]] std::uint64_t uploads() const { return uploads_; }
  [[nodiscard]] std::size_t textureCount() const { return textures_.size(); }

private:
  struct GpuTexture {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    int width = 0;
    int height = 0;
  };
  SDL_Texture* mirror(const Texture& texture);

  SDL_Renderer* renderer_;
  void (*finish_)() = nullptr;  // glFinish of the renderer's context, when it draws through GL
  std::unordered_map<Texture::Id, GpuTexture> textures_;
  int drawCalls_ = 0;
  std::uint64_t uploads_ = 0;
};

}  // namespace ostrel::host
