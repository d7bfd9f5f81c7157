#pragma once
// Glyphs of a TrueType or OpenType font at one pixel size, as the host's rasteriser draws them.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ostrel {

struct FontMetrics {
  float ascender = 0;    // pixels above the baseline
  float descender = 0;   // pixels below the baseline (positive)
  float lineHeight = 0;  // baseline to baseline
};

struct Glyph {
  float advance = 0;  // horizontal pen advance in pixels
  int left = 0;       // bitmap's left edge relative to the pen
  int top = 0;        // bitmap's top edge above the baseline
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // width * height bytes, 0..255
};

class FontFace {
public:
  virtual ~FontFace() = default;
  [[nodiscard]] virtual FontMetrics metrics() const = 0;
  [[nodiscard]] virtual bool hasGlyph(char32_t codepoint) const = 0;
  // The glyph of the codepoint, or the font's missing-glyph shape when it has none.
  [[nodiscard]] virtual Glyph glyph(char32_t codepoint) const = 0;
  // Extra horizontal space in pixels between two neighbours (usually negative or 0).
  [[nodiscard]] virtual float kerning(char32_t left, char32_t right) const = 0;
};

class FontRasterizer {
public:
  virtual ~FontRasterizer() = default;
  // Nothing when the bytes are no font.
  [[nodiscard]] virtual std::unique_ptr<FontFace> open(std::span<const std::uint8_t> fontFile,
                                                       float pixelSize) const = 0;
};

}  // namespace ostrel
