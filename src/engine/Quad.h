#pragma once
// A textured rectangle: a local rectangle and the part of the texture (uv, 0..1) drawn over it.
// Without a texture a quad draws nothing, unless it is filled: then it is a plain rectangle of the
// visual's colour.
//
// How the texture meets a rectangle of another shape is the quad's `Fit`: a frame or panel is
// stretched over it; a picture keeps its shape, either whole inside it (`Contain`, centred, the rest
// left empty) or filling it with its middle, the overflow cut off (`Cover`). A picture drawn whole
// is drawn no larger than kMostEnlarged times its pixels, beyond which it would look soft: a small
// picture in a large rectangle stands smaller in its middle.

#include "engine/Deck.h"

namespace ostrel {

class Quad final : public Deck {
public:
  enum class Fit { Stretch, Contain, Cover };
  static constexpr float kMostEnlarged = 1.25f;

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
  void setFit(Fit fit);
  [[nodiscard]] Fit fit() const { return fit_; }

  [[nodiscard]] Rect bounds() const override { return rect_; }
  void draw(FrameBuilder& out, const DrawState& state) const override;

  // The rectangle and uv that `fit` gives the part `uv` of a `texture` in `rect`, which `scale`
  // carries to the screen: shapes are compared as drawn.
  struct Placement {
    Rect rect;
    Rect uv;
  };
  [[nodiscard]] static Placement place(Fit fit, const Rect& rect, const Rect& uv, const Texture& texture,
                                       Vec2 scale = {1, 1});

private:
  Rect rect_;
  Rect uv_{0, 0, 1, 1};
  TexturePtr texture_;
  bool filled_ = false;
  Fit fit_ = Fit::Stretch;
};

}  // namespace ostrel
