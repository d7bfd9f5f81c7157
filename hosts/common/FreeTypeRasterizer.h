#pragma once
// Glyphs through FreeType: grey antialiased coverage with light hinting, pair kerning, and glyph 0 for
// what the font lacks. Faces keep their own copy of the font bytes and the library alive.

#include <memory>

#include "platform/FontRasterizer.h"

namespace ostrel::host {

class FreeTypeRasterizer final : public FontRasterizer {
public:
  FreeTypeRasterizer();
  ~FreeTypeRasterizer() override;

  [[nodiscard]] std::unique_ptr<FontFace> open(std::span<const std::uint8_t> fontFile, float pixelSize) const override;

  struct Library;

private:
  std::shared_ptr<Library> library_;
};

}  // namespace ostrel::host
