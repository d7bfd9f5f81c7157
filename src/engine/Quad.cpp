#include "engine/Quad.h"

#include "engine/FrameBuilder.h"

namespace ostrel {

void Quad::setRect(Rect rect) {
  if (rect == rect_) return;
  rect_ = rect;
  changed();
}

void Quad::setUv(Rect uv) {
  if (uv == uv_) return;
  uv_ = uv;
  changed();
}

void Quad::setTexture(TexturePtr texture) {
  if (texture == texture_) return;
  texture_ = std::move(texture);
  changed();
}

void Quad::setFilled(bool filled) {
  if (filled == filled_) return;
  filled_ = filled;
  changed();
}

void Quad::draw(FrameBuilder& out, const DrawState& state) const {
  const Texture* texture = state.texture ? state.texture : texture_.get();
  if (!texture && !filled_) return;
  out.quad(texture, state.world, rect_, uv_, state.color);
  const auto box = state.world.bounds(rect_);
  out.item({box.x0, box.y0, box.width(), box.height(), {}, texture ? texture->source() : std::string()});
}

}  // namespace ostrel
