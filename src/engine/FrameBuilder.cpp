/*
 * Appends textured quads to a DrawList as four vertices and six indices each, joining neighbours
 * that share a texture into one batch.
 */
#include "engine/FrameBuilder.h"

#include <algorithm>

namespace ostrel {

// Only the last batch can be extended, which keeps the drawing order: textures A, A, B, A make
// three batches. The caller must add the vertices and the index count itself.
std::int32_t FrameBuilder::begin(const Texture* texture, std::size_t vertexCount) {
  if (out_.batches.empty() || out_.batches.back().texture != texture) {
    out_.batches.push_back({texture, static_cast<std::uint32_t>(out_.indices.size()), 0});
  }
  // Growing by what one visual needs would copy the list at every visual.
  const auto needed = out_.vertices.size() + vertexCount;
  if (needed > out_.vertices.capacity()) out_.vertices.reserve(std::max(needed, 2 * out_.vertices.capacity()));
  return static_cast<std::int32_t>(out_.vertices.size());
}

// Returns the first new vertex for the caller to fill; the pointer holds only until the vertex
// list grows again. Corners go round the quad, so one starting at vertex 4 gets 4, 5, 6 and 4, 6,
// 7.
Vertex* FrameBuilder::quads(const Texture* texture, std::size_t count) {
  const auto first = begin(texture, 4 * count);
  auto& indices = out_.indices;
  const auto at = indices.size();
  indices.resize(at + 6 * count);
  std::int32_t* i = indices.data() + at;
  for (std::size_t k = 0; k < count; ++k, i += 6) {
    const auto corner = first + static_cast<std::int32_t>(4 * k);
    i[0] = corner;
    i[1] = corner + 1;
    i[2] = corner + 2;
    i[3] = corner;
    i[4] = corner + 2;
    i[5] = corner + 3;
  }
  out_.batches.back().indexCount += static_cast<std::uint32_t>(6 * count);
  auto& vertices = out_.vertices;
  vertices.resize(vertices.size() + 4 * count);
  return vertices.data() + (vertices.size() - 4 * count);
}

// Written in place: a screen of text is thousands of quads a frame.
void FrameBuilder::quad(const Texture* texture, const Affine& world, const Rect& rect, const Rect& uv, Color color) {
  const auto colour = colourOf(color);
  Vertex* v = quads(texture, 1);
  v[0] = vertexOf(world.apply({rect.x0, rect.y0}), colour, {uv.x0, uv.y0});
  v[1] = vertexOf(world.apply({rect.x1, rect.y0}), colour, {uv.x1, uv.y0});
  v[2] = vertexOf(world.apply({rect.x1, rect.y1}), colour, {uv.x1, uv.y1});
  v[3] = vertexOf(world.apply({rect.x0, rect.y1}), colour, {uv.x0, uv.y1});
}

}  // namespace ostrel
