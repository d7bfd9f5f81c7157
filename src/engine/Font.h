#pragma once
// One font at one pixel size with its glyph cache: each glyph is rasterised once, on first use, into
// the font's atlas, a texture made from a coverage map that grows in place. Every text box of this
// size shares it.

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Texture.h"
#include "platform/FontRasterizer.h"

namespace ostrel {

class Font {
public:
  // Where a glyph sits in the atlas, and how it stands on the pen.
  struct Slot {
    float advance = 0;
    int left = 0;  // bitmap's left edge relative to the pen
    int top = 0;   // bitmap's top edge above the baseline
    int width = 0;
    int height = 0;
    int atlasX = 0;
    int atlasY = 0;
  };

  Font(std::unique_ptr<FontFace> face, float pixelSize);

  [[nodiscard]] float pixelSize() const { return pixelSize_; }
  [[nodiscard]] const FontMetrics& metrics() const { return metrics_; }
  // The glyph of the codepoint (the face's missing glyph when it has none), rasterised on first use.
  const Slot& glyph(char32_t codepoint);
  [[nodiscard]] float kerning(char32_t left, char32_t right) const;
  // The atlas holding every glyph rasterised so far; it may be replaced by a larger one.
  [[nodiscard]] const TexturePtr& atlas() const { return atlas_; }
  // Rasterises the glyphs of `text` now rather than while drawing.
  void preload(std::string_view text);
  // Width of one line of text: advances plus kerning.
  [[nodiscard]] float measure(std::string_view text);
  // Counts every replacement of the atlas; layouts compare it to know their slots still hold.
  [[nodiscard]] std::uint64_t generation() const { return generation_; }

private:
  void startAtlas(int width, int height);
  void place(Slot& slot, const Glyph& glyph);
  void grow();

  std::unique_ptr<FontFace> face_;
  float pixelSize_;
  FontMetrics metrics_;
  std::unordered_map<char32_t, Slot> slots_;
  // Pairs asked for so far: every layout asks for each pair of neighbours, and the face looks each
  // character up again for every question.
  mutable std::unordered_map<std::uint64_t, float> kerning_;
  std::shared_ptr<std::vector<std::uint8_t>> coverage_;  // the current atlas's, a byte a texel
  TexturePtr atlas_;
  std::vector<TexturePtr> retired_;  // atlases replaced during a frame stay alive until the next
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  std::uint64_t generation_ = 0;

  friend class Engine;  // lets go of retired atlases once a frame is built
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace ostrel
