#pragma once
// Collects one frame's geometry for the decks: vertices in screen pixels, indices, and batches that
// merge neighbours drawn with the same texture into one draw call.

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
  void vertex(Vec2 position, Color color, Vec2 uv);
  void triangle(std::int32_t a, std::int32_t b, std::int32_t c);
  // A rectangle of local units carried to the screen by `world`, textured with the uv rectangle.
  void quad(const Texture* texture, const Affine& world, const Rect& rect, const Rect& uv, Color color);
  void item(DrawItem item) { out_.items.push_back(std::move(item)); }

private:
  DrawList& out_;
};

}  // namespace ostrel
