#pragma once
// Collects one frame's geometry for the decks: vertices in screen pixels, indices, and batches that
// merge neighbours drawn with the same texture into one draw call.

#include <algorithm>
#include <cstdint>

#include "engine/DrawList.h"
#include "engine/Geometry.h"

namespace ostrel {

class FrameBuilder {
public:
  explicit FrameBuilder(DrawList& out) : out_(out) {}

  // Starts `vertexCount` vertices drawn with `texture` (null: plain colour); returns the index of the
  // first, for the indices that follow.
  std::int32_t begin(const Texture* texture, std::size_t vertexCount);
  void vertex(Vec2 position, Color color, Vec2 uv) { out_.vertices.push_back(vertexOf(position, colourOf(color), uv)); }
  void triangle(std::int32_t a, std::int32_t b, std::int32_t c) {
    out_.indices.push_back(a);
    out_.indices.push_back(b);
    out_.indices.push_back(c);
    out_.batches.back().indexCount += 3;
  }
  // A rectangle of local units carried to the screen by `world`, textured with the uv rectangle.
  void quad(const Texture* texture, const Affine& world, const Rect& rect, const Rect& uv, Color color);
  // Room for `count` quads drawn with `texture`, their two triangles already indexed: each quad's
  // four vertices, clockwise from the top left, are the caller's to write.
  Vertex* quads(const Texture* texture, std::size_t count);
  // The vertex colour of `color`, for writing vertices in place.
  [[nodiscard]] static Vertex colourOf(Color color) {
    return {0, 0, channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  }
  void item(DrawItem item) { out_.items.push_back(std::move(item)); }

private:
  // Rounds half up; the value is never negative, so this is lround without the library call.
  static std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  static Vertex vertexOf(Vec2 position, const Vertex& colour, Vec2 uv) {
    Vertex out = colour;
    out.x = position.x;
    out.y = position.y;
    out.u = uv.x;
    out.v = uv.y;
    return out;
  }

  DrawList& out_;
};

}  // namespace ostrel
