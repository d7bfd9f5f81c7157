#pragma once
// A stretchable background of kUnits by kUnits local units. The image is cut into three columns and
// three rows by fractions of its size; the outer ones keep their size on screen (a fraction times
// kUnits pixels) and the middle ones stretch. A visual sizes it by its scale (width / kUnits,
// height / kUnits), so one nine-patch serves widgets of every size. The nine pieces share their
// vertices, so no seam can open between them.

#include <array>

#include "engine/Deck.h"

namespace ostrel {

class NinePatch final : public Deck {
public:
  static constexpr float kUnits = 40;
  using Bands = std::array<float, 3>;  // fractions of the image, adding up to 1

  explicit NinePatch(Bands columns = {0.15f, 0.7f, 0.15f}, Bands rows = {0.15f, 0.7f, 0.15f},
                     TexturePtr texture = nullptr);

  void setTexture(TexturePtr texture);
  [[nodiscard]] const TexturePtr& texture() const { return texture_; }
  [[nodiscard]] const Bands& columns() const { return columns_; }
  [[nodiscard]] const Bands& rows() const { return rows_; }

  [[nodiscard]] Rect bounds() const override { return {0, 0, kUnits, kUnits}; }
  [[nodiscard]] bool isNinePatch() const override { return true; }
  void draw(FrameBuilder& out, const DrawState& state) const override;

private:
  Bands columns_;
  Bands rows_;
  TexturePtr texture_;
};

}  // namespace ostrel
