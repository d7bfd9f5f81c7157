#include "engine/FrameBuilder.h"

#include <algorithm>

namespace ostrel {

std::int32_t FrameBuilder::begin(const Texture* texture, std::size_t vertexCount) {
  if (out_.batches.empty() || out_.batches.back().texture != texture) {
    out_.batches.push_back({texture, static_cast<std::uint32_t>(out_.indices.size()), 0});
  }
  // Growing by what one visual needs would copy the list at every visual.
  const auto needed = out_.vertices.size() + vertexCount;
  if (needed > out_.vertices.capacity()) out_.vertices.reserve(std::max(needed, 2 * out_.vertices.capacity()));
  return static_cast<std::int32_t>(out_.vertices.size());
}

// Written in place: a screen of text is thousands of quads a frame.
void FrameBuilder::quad(const Texture* texture, const Affine& world, const Rect& rect, const Rect& uv, Color color) {
  const auto first = begin(texture, 4);
  const auto colour = colourOf(color);
  auto& vertices = out_.vertices;
  vertices.resize(vertices.size() + 4);
  Vertex* v = &vertices[vertices.size() - 4];
  v[0] = vertexOf(world.apply({rect.x0, rect.y0}), colour, {uv.x0, uv.y0});
  v[1] = vertexOf(world.apply({rect.x1, rect.y0}), colour, {uv.x1, uv.y0});
  v[2] = vertexOf(world.apply({rect.x1, rect.y1}), colour, {uv.x1, uv.y1});
  v[3] = vertexOf(world.apply({rect.x0, rect.y1}), colour, {uv.x0, uv.y1});
  auto& indices = out_.indices;
  indices.resize(indices.size() + 6);
  std::int32_t* i = &indices[indices.size() - 6];
  i[0] = first;
  i[1] = first + 1;
  i[2] = first + 2;
  i[3] = first;
  i[4] = first + 2;
  i[5] = first + 3;
  out_.batches.back().indexCount += 6;
}

}  // namespace ostrel
