/*
 * Turns a draw list into SDL geometry calls. `draw` destroys the released textures, then passes
 * over the batches twice: `weighHalvings` settles how small each picture's copy may be, and the
 * second pass gets the copy from `mirror`, which uploads it if needed, and issues the geometry.
 * The copies in `textures_` last from frame to frame, while `halvings_` is rebuilt for each list.
 */
#include "hosts/common/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

namespace ostrel::host {

// `draw` hands the vertex array to SDL through a reinterpret_cast, without converting it, so size
// and field offsets have to agree. A layout change on either side stops the build here instead of
// scrambling the geometry.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position.x));
static_assert(offsetof(Vertex, y) == offsetof(SDL_Vertex, position.y));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color.r));
static_assert(offsetof(Vertex, a) == offsetof(SDL_Vertex, color.a));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord.x));
static_assert(offsetof(Vertex, v) == offsetof(SDL_Vertex, tex_coord.y));
// SDL_RenderGeometry reads its indices as int, and `draw` passes a pointer straight into this
// array.
static_assert(sizeof(DrawList::indices[0]) == sizeof(int));

namespace {

// Colours arrive premultiplied by alpha: source counts whole, the destination by what the source leaves.
SDL_BlendMode premultipliedBlend() {
  static const SDL_BlendMode mode =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  return mode;
}

// Rounds up, so that a partial block at the edge still gets a texel: 100 pixels halved 3 times
// give (100 + 7) >> 3 = 13, not 12.
int halved(int side, int halvings) { return std::max(1, (side + (1 << halvings) - 1) >> halvings); }

// Each texel of the copy averages its block of the picture; premultiplied colour averages as it is.
std::vector<std::uint8_t> shrunk(const std::vector<std::uint8_t>& pixels, int width, int height, int halvings) {
  const int block = 1 << halvings;
  const int outWidth = halved(width, halvings);
  const int outHeight = halved(height, halvings);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight) * 4);
  for (int y = 0; y < outHeight; ++y) {
    const int top = y * block;
    // Blocks on the lower and right edges are clipped to the picture. With height 100 and blocks
    // of 8, the last row covers 96 to 99 only, and `count` shrinks with it, so the edge is not
    // darkened by texels that do not exist.
    const int bottom = std::min(height, top + block);
    for (int x = 0; x < outWidth; ++x) {
      const int left = x * block;
      const int right = std::min(width, left + block);
      // With kMostHalvings at 4 a block has at most 16 x 16 texels, so a sum stays within 256 *
      // 255 = 65280.
      std::array<unsigned, 4> sum{};
      for (int row = top; row < bottom; ++row) {
        const auto* texel = &pixels[(static_cast<std::size_t>(row) * width + left) * 4];
        for (int column = left; column < right; ++column, texel += 4) {
          for (int c = 0; c < 4; ++c) sum[c] += texel[c];
        }
      }
      const auto count = static_cast<unsigned>((bottom - top) * (right - left));
      auto* target = &out[(static_cast<std::size_t>(y) * outWidth + x) * 4];
      // Half the count is added to round to the nearest value: a sum of 7 over 4 texels gives (7 +
      // 2) / 4 = 2, where plain division would give 1.
      for (int c = 0; c < 4; ++c) target[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
  }
  return out;
}

// Screen pixels per texel along either axis of the texture, the most over the batch's triangles.
float densestSampling(const DrawList& list, const DrawBatch& batch) {
  const float width = static_cast<float>(batch.texture->width());
  const float height = static_cast<float>(batch.texture->height());
  float densest = 0;
  // The caller has checked that the batch's range lies inside `indices`. One or two indices left
  // over at the end form no triangle and are not read.
  for (std::uint32_t i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3) {
    const auto vertex = [&list](std::uint32_t at) -> const Vertex* {
      // A negative index turns into a huge value in the cast, so the one comparison refuses it
      // along with those past the end.
      const auto index = static_cast<std::size_t>(list.indices[at]);
      return index < list.vertices.size() ? &list.vertices[index] : nullptr;
    };
    const auto* first = vertex(i);
    const auto* second = vertex(i + 1);
    const auto* third = vertex(i + 2);
    if (!first || !second || !third) continue;
    const auto& a = *first;
    const auto& b = *second;
    const auto& c = *third;
    // Two edges of the triangle from `a`, in texels; dx and dy below are the same edges in screen
    // pixels. A 256-texel picture drawn as a 48-pixel square has edges (256, 0) and (0, 256)
    // against (48, 0) and (0, 48), so det is 65536 and alongU is 48 * 256 / 65536 = 0.1875.
    const float du1 = (b.u - a.u) * width;
    const float dv1 = (b.v - a.v) * height;
    const float du2 = (c.u - a.u) * width;
    const float dv2 = (c.v - a.v) * height;
    const float det = du1 * dv2 - du2 * dv1;
    if (std::fabs(det) < 1e-6f) continue;  // a triangle that samples no area
    const float dx1 = b.x - a.x;
    const float dy1 = b.y - a.y;
    const float dx2 = c.x - a.x;
    const float dy2 = c.y - a.y;
    // The columns of the texel-to-screen mapping: how far one texel along u, and along v, reaches.
    const float alongU = std::hypot(dx1 * dv2 - dx2 * dv1, dy1 * dv2 - dy2 * dv1) / std::fabs(det);
    const float alongV = std::hypot(dx2 * du1 - dx1 * du2, dy2 * du1 - dy1 * du2) / std::fabs(det);
    densest = std::max({densest, alongU, alongV});
  }
  return densest;
}

}  // namespace

// `finish_` stays null when the renderer is not a GL one or cannot be queried, and `clear` then
// does not wait. The prefix test takes in "opengles2" as well as "opengl".
SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return;
  const std::string_view name = info.name;
  if (name.rfind("opengl", 0) == 0) finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
}

SdlRenderer::~SdlRenderer() { forgetTextures(); }

// The map is emptied along with the textures, so a later `draw` uploads afresh instead of using
// destroyed handles.
void SdlRenderer::forgetTextures() {
  for (auto& [id, gpu] : textures_) SDL_DestroyTexture(gpu.texture);
  textures_.clear();
}

std::optional<std::pair<int, int>> SdlRenderer::copySize(Texture::Id id) const {
  const auto found = textures_.find(id);
  if (found == textures_.end() || !found->second.texture) return std::nullopt;
  return std::pair{found->second.width, found->second.height};
}

// Runs before the batches are drawn, because one picture may appear in several of them and its
// copy must suit the largest. A picture passed over here gets no entry, and `draw` then asks for
// it at full size.
void SdlRenderer::weighHalvings(const DrawList& list) {
  halvings_.clear();
  for (const auto& batch : list.batches) {
    const Texture* texture = batch.texture;
    // Only a picture that can make its pixels again can be uploaded larger later.
    if (!texture || !texture->canMakePixelsAgain() || texture->keepsFullSize() || texture->width() <= 0 ||
        texture->height() <= 0) {
      continue;
    }
    // Added as size_t so that the sum cannot wrap in 32 bits. `densestSampling` indexes without a
    // check of its own and relies on this one.
    if (std::size_t{batch.firstIndex} + batch.indexCount > list.indices.size()) continue;
    const auto found = textures_.find(texture->id());
    // A current, full-size copy satisfies whatever `mirror` is asked for, so its triangles need
    // not be measured.
    const bool whole = found != textures_.end() && found->second.texture && found->second.halvings == 0 &&
                       found->second.version == texture->version();
    if (whole) continue;  // nothing left to gain
    const float densest = densestSampling(list, batch);
    // One more halving is allowed while a texel of the smaller copy would still cover at most one
    // pixel. At 0.1875, the factors 2 and 4 give 0.375 and 0.75, but 8 gives 1.5, so it stops at 2
    // halvings: 64 texels for 48 pixels. A density of 0, where no triangle could be measured,
    // keeps the full size.
    int halvings = 0;
    while (densest > 0 && halvings < kMostHalvings && densest * float(2 << halvings) <= 1) ++halvings;
    const auto [at, added] = halvings_.try_emplace(texture->id(), halvings);
    // The batch that needs the most detail wins: 3 halvings for a thumbnail and 1 for a larger
    // drawing leave 1.
    if (!added) at->second = std::min(at->second, halvings);
  }
}

SDL_Texture* SdlRenderer::mirror(const Texture& texture, int halvings) {
  if (texture.width() <= 0 || texture.height() <= 0) return nullptr;
  // Looked up before the pixels are: a texture that let go of its pixels after its upload would
  // otherwise make them again at every frame.
  if (const auto found = textures_.find(texture.id()); found != textures_.end() && found->second.texture &&
                                                       found->second.version == texture.version() &&
                                                       found->second.halvings <= halvings) {
    return found->second.texture;
  }
  const auto& pixels = texture.pixels();
  if (pixels.size() < texture.byteSize()) return nullptr;

  const int width = halved(texture.width(), halvings);
  const int height = halved(texture.height(), halvings);
  auto& gpu = textures_[texture.id()];
  // An SDL texture cannot be resized, so a copy of another size is made anew; one of the same size
  // is kept and only its pixels are replaced.
  if (gpu.texture && (gpu.width != width || gpu.height != height)) {
    SDL_DestroyTexture(gpu.texture);
    gpu.texture = nullptr;
  }
  if (!gpu.texture) {
    gpu.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!gpu.texture) {
      // The lookup above has already added an entry, which would otherwise stay behind without a
      // texture. `gpu` refers into that entry and must not be used after this.
      textures_.erase(texture.id());
      return nullptr;
    }
    gpu.width = width;
    gpu.height = height;
    SDL_SetTextureBlendMode(gpu.texture, premultipliedBlend());
    SDL_SetTextureScaleMode(gpu.texture, SDL_ScaleModeLinear);
  }
  // The row length is that of the copy, not of the picture. The vector from `shrunk` is a
  // temporary that lives until the whole expression ends, so its data stays valid during the
  // upload.
  const bool uploaded =
      halvings == 0
          ? SDL_UpdateTexture(gpu.texture, nullptr, pixels.data(), width * 4) == 0
          : SDL_UpdateTexture(gpu.texture, nullptr, shrunk(pixels, texture.width(), texture.height(), halvings).data(),
                              width * 4) == 0;
  if (!uploaded) return nullptr;
  gpu.version = texture.version();
  gpu.halvings = halvings;
  ++uploads_;
  // Comes after the upload has read the pixels, since the texture may free them here.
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
  // Batches without a texture blend by this renderer setting; textured ones use the mode that
  // `mirror` set on their texture.
  SDL_SetRenderDrawBlendMode(renderer_, premultipliedBlend());
  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices.data());
  const auto vertexCount = static_cast<int>(list.vertices.size());
  weighHalvings(list);
  for (const auto& batch : list.batches) {
    if (batch.indexCount == 0 || std::size_t{batch.firstIndex} + batch.indexCount > list.indices.size()) continue;
    SDL_Texture* texture = nullptr;
    if (batch.texture) {
      const auto halvings = halvings_.find(batch.texture->id());
      texture = mirror(*batch.texture, halvings == halvings_.end() ? 0 : halvings->second);
      // With a null texture SDL would draw the batch as a plain coloured shape, so a batch whose
      // copy could not be had is left out.
      if (!texture) continue;
    }
    SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, list.indices.data() + batch.firstIndex,
                       static_cast<int>(batch.indexCount));
    ++drawCalls_;
  }
}

}  // namespace ostrel::host
