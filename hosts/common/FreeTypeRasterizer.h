#pragma once
// Glyphs through FreeType: grey antialiased coverage with light hinting, pair kerning, and glyph 0 for
// what the font lacks. Faces keep the library and their font file alive; the faces of one file, at
// whatever size, are sizes of one FreeType face over one copy of its bytes. Not for use from several
// threads at once.

#include <memory>

#include "platform/FontRasterizer.h"

namespace ostrel::host {

class FreeTypeRasterizer final : public FontRasterizer {
public:
  FreeTypeRasterizer();
  ~FreeTypeRasterizer() override;

  [[nodiscard]] std::unique_ptr<FontFace> open(std::span<const std::uint8_t> fontFile, float pixelSize) const override;

  struct Library;
  struct FontFile;

private:
  std::shared_ptr<Library> library_;
  mutable std::shared_ptr<FontFile> file_;  // the file last opened
};

}  // namespace ostrel::host
