#include "engine/FrameBuilder.h"

#include <algorithm>

namespace ostrel {
namespace {

// Rounds half up; the value is never negative, so this is lround without the library call.
std::uint8_t channel(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

Vertex vertexOf(Vec2 position, const Vertex& colour, Vec2 uv) {
  Vertex out = colour;
  out.x = position.x;
  out.y = position.y;
  out.u = uv.x;
  out.v = uv.y;
  return out;
}

Vertex colourOf(Color color) { return {0, 0, channel(color.r), channel(color.g), channel(color.b), channel(color.a)}; }

}  // namespace

std::int32_t FrameBuilder::begin(const Texture* texture, std::size_t vertexCount) {
  if (out_.batches.empty() || out_.batches.back().texture != texture) {
    out_.batches.push_back({texture, static_cast<std::uint32_t>(out_.indices.size()), 0});
  }
  // Growing by what one visual needs would copy the list at every visual.
  const auto needed = out_.vertices.size() + vertexCount;
  if (needed > out_.vertices.capacity()) out_.vertices.reserve(std::max(needed, 2 * out_.vertices.capacity()));
  return static_cast<std::int32_t>(out_.vertices.size());
}

void FrameBuilder::vertex(Vec2 position, Color color, Vec2 uv) {
  out_.vertices.push_back(vertexOf(position, colourOf(color), uv));
}

void FrameBuilder::triangle(std::int32_t a, std::int32_t b, std::int32_t c) {
  out_.indices.insert(out_.indices.end(), {a, b, c});
  out_.batches.back().indexCount += 3;
}

void FrameBuilder::quad(const Texture* texture, const Affine& world, const Rect& rect, const Rect& uv, Color color) {
  const auto first = begin(texture, 4);
  const auto colour = colourOf(color);
  out_.vertices.push_back(vertexOf(world.apply({rect.x0, rect.y0}), colour, {uv.x0, uv.y0}));
  out_.vertices.push_back(vertexOf(world.apply({rect.x1, rect.y0}), colour, {uv.x1, uv.y0}));
  out_.vertices.push_back(vertexOf(world.apply({rect.x1, rect.y1}), colour, {uv.x1, uv.y1}));
  out_.vertices.push_back(vertexOf(world.apply({rect.x0, rect.y1}), colour, {uv.x0, uv.y1}));
  triangle(first, first + 1, first + 2);
  triangle(first, first + 2, first + 3);
}

}  // namespace ostrel
