#pragma once
// A rasteriser of fixed-width boxes: every glyph advances 10 px and is an 8 x 10 block standing on the
// baseline; "AV" kerns by -2; the one glyph the face lacks (U+263A) comes back as the missing box.

#include <memory>

#include "platform/FontRasterizer.h"

namespace ostrel::testing {

inline constexpr float kAdvance = 10;
inline constexpr char32_t kMissing = U'\u263A';

class FakeFace : public FontFace {
public:
  [[nodiscard]] FontMetrics metrics() const override { return {8, 2, 12}; }
  [[nodiscard]] bool hasGlyph(char32_t c) const override { return c != kMissing; }
  [[nodiscard]] Glyph glyph(char32_t c) const override {
    if (c == U' ') return {kAdvance, 0, 0, 0, 0, {}};
    const int height = hasGlyph(c) ? 10 : 6;  // the missing box is shorter, to tell it apart
    return {kAdvance, 1, height - 2, 8, height, std::vector<std::uint8_t>(std::size_t(8 * height), 255)};
  }
  [[nodiscard]] float kerning(char32_t left, char32_t right) const override {
    return left == U'A' && right == U'V' ? -2.0f : 0.0f;
  }
};

class FakeRasterizer : public FontRasterizer {
public:
  [[nodiscard]] std::unique_ptr<FontFace> open(std::span<const std::uint8_t> file, float) const override {
    if (file.empty()) return nullptr;
    return std::make_unique<FakeFace>();
  }
};

}  // namespace ostrel::testing
