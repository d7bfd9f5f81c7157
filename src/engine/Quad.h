#pragma once
// A textured rectangle: a local rectangle and the part of the texture (uv, 0..1) stretched over it.
// Without a texture a quad draws nothing, unless it is filled: then it is a plain rectangle of the
// visual's colour.

#include "engine/Deck.h"

namespace ostrel {

class Quad final : public Deck {
public:
  Quad() = default;
  explicit Quad(Rect rect, TexturePtr texture = nullptr) : rect_(rect), texture_(std::move(texture)) {}

  void setRect(Rect rect);
  [[nodiscard]] const Rect& rect() const { return rect_; }
  void setUv(Rect uv);
  [[nodiscard]] const Rect& uv() const { return uv_; }
  void setTexture(TexturePtr texture);
  [[nodiscard]] const TexturePtr& texture() const { return texture_; }
  void setFilled(bool filled);
  [[nodiscard]] bool filled() const { return filled_; }

  [[nodiscard]] Rect bounds() const override { return rect_; }
  void draw(FrameBuilder& out, const DrawState& state) const override;

private:
  Rect rect_;
  Rect uv_{0, 0, 1, 1};
  TexturePtr texture_;
  bool filled_ = false;
};

}  // namespace ostrel
