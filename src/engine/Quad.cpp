/*
 * Draws one rectangle, textured or in plain colour, and records a matching item for the frame. The
 * setters call changed() only when a value really differs. At draw time place() compares the
 * rectangle's shape on screen with the picture's shape in pixels, then either shrinks the
 * rectangle or crops the uv, so the result follows the current world scale.
 */
#include "engine/Quad.h"

#include <algorithm>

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

void Quad::setFit(Fit fit) {
  if (fit == fit_) return;
  fit_ = fit;
  changed();
}

Quad::Placement Quad::place(Fit fit, const Rect& rect, const Rect& uv, const Texture& texture, Vec2 scale) {
  const float shownWidth = rect.width() * scale.x;
  const float shownHeight = rect.height() * scale.y;
  const float pictureWidth = uv.width() * static_cast<float>(texture.width());
  const float pictureHeight = uv.height() * static_cast<float>(texture.height());
  // Guards the divisions below: an empty or reversed rectangle or uv is simply stretched.
  if (fit == Fit::Stretch || shownWidth <= 0 || shownHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
    return {rect, uv};
  // Above 1: the rectangle is wider than the picture, for their heights.
  const float wider = (shownWidth / shownHeight) / (pictureWidth / pictureHeight);
  if (fit == Fit::Contain) {
    // The share of the rectangle's width and height that the picture takes, whole and in shape, and
    // no more than kMostEnlarged times its pixels.
    const float fitX = wider > 1 ? 1 / wider : 1;
    const float fitY = wider > 1 ? 1 : wider;
    // Screen pixels per picture pixel. After fitX and fitY the ratio is the same on both axes, so
    // measuring the width is enough.
    const float enlarged = shownWidth * fitX / pictureWidth;
    const float share = enlarged > kMostEnlarged ? kMostEnlarged / enlarged : 1;
    const float shareX = fitX * share;
    const float shareY = fitY * share;
    // At scale 1, a 200 by 100 rectangle with a 100 by 100 picture has fitX 0.5; if the
    // enlargement limit does not apply, 50 units stay free on each side.
    const float marginX = rect.width() * (1 - shareX) / 2;
    const float marginY = rect.height() * (1 - shareY) / 2;
    return {{rect.x0 + marginX, rect.y0 + marginY, rect.x1 - marginX, rect.y1 - marginY}, uv};
  }
  Rect middle = uv;
  if (wider > 1) {
    // For that same rectangle and picture, wider is 2 and a full uv loses 0.25 at top and bottom,
    // leaving 0.25 to 0.75.
    const float cut = uv.height() * (1 - 1 / wider) / 2;
    middle.y0 += cut;
    middle.y1 -= cut;
  } else {
    const float cut = uv.width() * (1 - wider) / 2;
    middle.x0 += cut;
    middle.x1 -= cut;
  }
  return {rect, middle};
}

void Quad::draw(FrameBuilder& out, const DrawState& state) const {
  const Texture* texture = state.texture ? state.texture : texture_.get();
  // Without a texture, only a filled quad is drawn, in its plain colour.
  if (!texture && !filled_) return;
  const auto [rect, uv] =
      texture ? place(fit_, rect_, uv_, *texture, {state.world.scaleX(), state.world.scaleY()}) : Placement{rect_, uv_};
  out.quad(texture, state.world, rect, uv, state.color);
  const auto box = state.world.bounds(rect);
  DrawItem item{box.x0, box.y0, box.width(), box.height(), {}, texture ? texture->source() : std::string()};
  if (texture) {
    // Uses the uv that place() returned, so a cropped picture reports only the texels shown.
    item.texelWidth = uv.width() * static_cast<float>(texture->width());
    item.texelHeight = uv.height() * static_cast<float>(texture->height());
  }
  out.item(std::move(item));
}

}  // namespace ostrel
