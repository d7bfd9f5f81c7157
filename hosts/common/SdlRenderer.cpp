#include "hosts/common/SdlRenderer.h"

#include <SDL.h>

#include <cstddef>
#include <string_view>

namespace ostrel::host {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position.x));
static_assert(offsetof(Vertex, y) == offsetof(SDL_Vertex, position.y));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color.r));
static_assert(offsetof(Vertex, a) == offsetof(SDL_Vertex, color.a));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord.x));
static_assert(offsetof(Vertex, v) == offsetof(SDL_Vertex, tex_coord.y));
static_assert(sizeof(DrawList::indices[0]) == sizeof(int));

namespace {

// Colours arrive premultiplied by alpha: source counts whole, the destination by what the source leaves.
SDL_BlendMode premultipliedBlend() {
  static const SDL_BlendMode mode =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  return mode;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return;
  const std::string_view name = info.name;
  if (name.rfind("opengl", 0) == 0) finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
}

SdlRenderer::~SdlRenderer() { forgetTextures(); }

void SdlRenderer::forgetTextures() {
  for (auto& [id, gpu] : textures_) SDL_DestroyTexture(gpu.texture);
  textures_.clear();
}

SDL_Texture* SdlRenderer::mirror(const Texture& texture) {
  if (texture.width() <= 0 || texture.height() <= 0) return nullptr;
  // Looked up before the pixels are: a texture that let go of its pixels after its upload would
  // otherwise make them again at every frame.
  if (const auto found = textures_.find(texture.id());
      found != textures_.end() && found->second.texture && found->second.version == texture.version()) {
    return found->second.texture;
  }
  const auto& pixels = texture.pixels();
  if (pixels.size() < texture.byteSize()) return nullptr;

  auto& gpu = textures_[texture.id()];
  if (gpu.texture && (gpu.width != texture.width() || gpu.height != texture.height())) {
    SDL_DestroyTexture(gpu.texture);
    gpu.texture = nullptr;
  }
  if (!gpu.texture) {
    gpu.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                    texture.height());
    if (!gpu.texture) {
      textures_.erase(texture.id());
      return nullptr;
    }
    gpu.width = texture.width();
    gpu.height = texture.height();
    SDL_SetTextureBlendMode(gpu.texture, premultipliedBlend());
    SDL_SetTextureScaleMode(gpu.texture, SDL_ScaleModeLinear);
  }
  if (SDL_UpdateTexture(gpu.texture, nullptr, pixels.data(), texture.width() * 4) != 0) return nullptr;
  gpu.version = texture.version();
  ++uploads_;
  texture.uploaded();
  return gpu.texture;
}

void SdlRenderer::clear(Rgba8 ground) {
  if (finish_) finish_();
  SDL_SetRenderDrawColor(renderer_, ground.r, ground.g, ground.b, ground.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::draw(const DrawList& list) {
  for (const auto id : list.released) {
    if (const auto found = textures_.find(id); found != textures_.end()) {
      SDL_DestroyTexture(found->second.texture);
      textures_.erase(found);
    }
  }
  drawCalls_ = 0;
  SDL_SetRenderDrawBlendMode(renderer_, premultipliedBlend());
  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices.data());
  const auto vertexCount = static_cast<int>(list.vertices.size());
  for (const auto& batch : list.batches) {
    if (batch.indexCount == 0 || std::size_t{batch.firstIndex} + batch.indexCount > list.indices.size()) continue;
    SDL_Texture* texture = nullptr;
    if (batch.texture) {
      texture = mirror(*batch.texture);
      if (!texture) continue;
    }
    SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, list.indices.data() + batch.firstIndex,
                       static_cast<int>(batch.indexCount));
    ++drawCalls_;
  }
}

}  // namespace ostrel::host
