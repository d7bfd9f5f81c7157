#include "engine/NinePatch.h"

#include <cmath>

#include "engine/FrameBuilder.h"

namespace ostrel {
namespace {

// Edges of the three bands across `size` pixels: the outer bands keep fraction x kUnits pixels and
// shrink together only when the whole is smaller than they are.
std::array<float, 4> edges(const NinePatch::Bands& bands, float size) {
  const float first = bands[0] * NinePatch::kUnits;
  const float last = bands[2] * NinePatch::kUnits;
  const float fixed = first + last;
  const float shrink = fixed > size && fixed > 0 ? size / fixed : 1.0f;
  return {0, first * shrink, size - last * shrink, size};
}

std::array<float, 4> texels(const NinePatch::Bands& bands) { return {0, bands[0], 1 - bands[2], 1}; }

// Moves every edge onto a whole screen pixel along one axis, when that axis is not rotated.
void snap(std::array<float, 4>& local, float origin, float direction) {
  for (auto& e : local) e = (std::round(origin + e * direction) - origin) / direction;
}

}  // namespace

NinePatch::NinePatch(Bands columns, Bands rows, TexturePtr texture)
    : columns_(columns), rows_(rows), texture_(std::move(texture)) {}

void NinePatch::setTexture(TexturePtr texture) {
  if (texture == texture_) return;
  texture_ = std::move(texture);
  changed();
}

void NinePatch::draw(FrameBuilder& out, const DrawState& state) const {
  const Texture* texture = state.texture ? state.texture : texture_.get();
  const float sx = state.world.scaleX();
  const float sy = state.world.scaleY();
  if (!texture || sx <= 0 || sy <= 0) return;

  // Lay the pieces out in screen pixels, then place them with the world transform minus its scale.
  const Affine unit{state.world.a / sx, state.world.b / sx, state.world.c / sy,
                    state.world.d / sy, state.world.tx,     state.world.ty};
  auto xs = edges(columns_, kUnits * sx);
  auto ys = edges(rows_, kUnits * sy);
  if (unit.axisAligned()) {
    snap(xs, unit.tx, unit.a);
    snap(ys, unit.ty, unit.d);
  }
  const auto us = texels(columns_);
  const auto vs = texels(rows_);

  const auto first = out.begin(texture, 16);
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) out.vertex(unit.apply({xs[col], ys[row]}), state.color, {us[col], vs[row]});
  }
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const auto corner = first + row * 4 + col;
      out.triangle(corner, corner + 1, corner + 5);
      out.triangle(corner, corner + 5, corner + 4);
    }
  }
  const auto box = unit.bounds({xs[0], ys[0], xs[3], ys[3]});
  out.item({box.x0, box.y0, box.width(), box.height(), {}, texture->source()});
}

}  // namespace ostrel
