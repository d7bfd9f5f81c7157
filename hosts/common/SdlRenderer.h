#pragma once
// Draws the engine's draw list on an SDL renderer: one geometry call per batch, premultiplied blending,
// and a GPU copy of every texture kept under its id until the list reports it released. Each upload
// is reported to its texture, which may then let go of its own copy of the pixels. A picture that
// can make its pixels again, and need not keep its full size, is copied to the GPU no larger than
// it is drawn: halved, by averaging, as often as each pixel it covers still gets a texel of its own,
// and uploaded again, larger, when it is drawn larger (never smaller again), so that a logo drawn at
// 48 pixels does not keep 256. On a GL renderer a frame is begun (`clear`) only once the previous one
// is finished, so that a driver which draws behind the caller's back never holds a queue of frames
// (and their memory).

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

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
  // The size of a texture's GPU copy; nothing when it has none.
  [[nodiscard]] std::optional<std::pair<int, int>> copySize(Texture::Id id) const;

  // A GPU copy is never smaller than 1/2^kMostHalvings of its picture.
  static constexpr int kMostHalvings = 4;

private:
  struct GpuTexture {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    int width = 0;
    int height = 0;
    int halvings = 0;
  };
  // Uploads the texture, halved `halvings` times, unless its copy is current and at least that large.
  SDL_Texture* mirror(const Texture& texture, int halvings);
  // How often each picture may be halved for the batches that draw it in this list.
  void weighHalvings(const DrawList& list);

  SDL_Renderer* renderer_;
  void (*finish_)() = nullptr;  // glFinish of the renderer's context, when it draws through GL
  std::unordered_map<Texture::Id, GpuTexture> textures_;
  std::unordered_map<Texture::Id, int> halvings_;  // of the list being drawn
  int drawCalls_ = 0;
  std::uint64_t uploads_ = 0;
};

}  // namespace ostrel::host
