#include "engine/FrameBuilder.h"

#include <cmath>

namespace ostrel {
namespace {

std::uint8_t channel(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::int32_t FrameBuilder::begin(const Texture* texture, std::size_t vertexCount) {
  if (out_.batches.empty() || out_.batches.back().texture != texture) {
    out_.batches.push_back({texture, static_cast<std::uint32_t>(out_.indices.size()), 0});
  }
  out_.vertices.reserve(out_.vertices.size() + vertexCount);
  return static_cast<std::int32_t>(out_.vertices.size());
}

void FrameBuilder::vertex(Vec2 position, Color color, Vec2 uv) {
  out_.vertices.push_back(
      {position.x, position.y, channel(color.r), channel(color.g), channel(color.b), channel(color.a), uv.x, uv.y});
}

void FrameBuilder::triangle(std::int32_t a, std::int32_t b, std::int32_t c) {
  out_.indices.insert(out_.indices.end(), {a, b, c});
  out_.batches.back().indexCount += 3;
}

void FrameBuilder::quad(const Texture* texture, const Affine& world, const Rect& rect, const Rect& uv, Color color) {
  const auto first = begin(texture, 4);
  vertex(world.apply({rect.x0, rect.y0}), color, {uv.x0, uv.y0});
  vertex(world.apply({rect.x1, rect.y0}), color, {uv.x1, uv.y0});
  vertex(world.apply({rect.x1, rect.y1}), color, {uv.x1, uv.y1});
  vertex(world.apply({rect.x0, rect.y1}), color, {uv.x0, uv.y1});
  triangle(first, first + 1, first + 2);
  triangle(first, first + 2, first + 3);
}

}  // namespace ostrel
