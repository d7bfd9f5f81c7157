#pragma once
// A block of UTF-8 text in a local rectangle: wrapped by word or by character, aligned on both axes,
// laid out again only when the text, font, rectangle or options change, and drawn on whole pixels
// from the font's atlas. Lines that do not fit under the rectangle's height are not drawn, and the box
// then says it overflows.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Align.h"
#include "engine/Deck.h"
#include "engine/Font.h"

namespace ostrel {

enum class Wrap {
  Word,       // lines break between words only; a word wider than the box runs past its edge
  Character,  // lines break between words, and inside a word that does not fit on a line
};

class TextBox final : public Deck {
public:
  // One laid-out line: bytes [begin, end) of the text, placed in the box's local units.
  struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    float x = 0;         // left edge of the first glyph's pen
    float baseline = 0;  // y of the baseline
    float width = 0;
  };

  TextBox() = default;

  void setText(std::string_view text);
  [[nodiscard]] const std::string& text() const { return text_; }
  void setFont(FontPtr font);
  [[nodiscard]] const FontPtr& font() const { return font_; }
  void setRect(Rect rect);
  [[nodiscard]] const Rect& rect() const { return rect_; }
  void setWrap(Wrap wrap);
  [[nodiscard]] Wrap wrap() const { return wrap_; }
  void setAlignment(AlignX x, AlignY y);
  [[nodiscard]] AlignX alignX() const { return alignX_; }
  [[nodiscard]] AlignY alignY() const { return alignY_; }

  // The lines that fit in the rectangle, as drawn.
  [[nodiscard]] const std::vector<Line>& lines() const;
  [[nodiscard]] std::string_view lineText(std::size_t index) const;
  // True when some text is not drawn or runs past the rectangle's right edge.
  [[nodiscard]] bool overflows() const;
  // The size the whole text needs when wrapped at `width` (on one line per paragraph without one).
  [[nodiscard]] Vec2 measure(std::optional<float> width = std::nullopt) const;

  [[nodiscard]] Rect bounds() const override { return rect_; }
  void draw(FrameBuilder& out, const DrawState& state) const override;

private:
  struct Layout {
    std::vector<Line> lines;  // every line, fitting or not
    std::size_t fitting = 0;
    bool tooWide = false;
  };
  // A drawn glyph in the box's local units and its place in the font's atlas.
  struct PlacedGlyph {
    Rect rect;
    int atlasX = 0;
    int atlasY = 0;
    int width = 0;
    int height = 0;
  };
  [[nodiscard]] Layout layOut(std::optional<float> width) const;
  void invalidate();
  void ensureLaidOut() const;
  // The glyphs as drawn; placed once per layout, since drawing happens every frame.
  const std::vector<PlacedGlyph>& placedGlyphs() const;

  std::string text_;
  FontPtr font_;
  Rect rect_;
  Wrap wrap_ = Wrap::Character;
  AlignX alignX_ = AlignX::Left;
  AlignY alignY_ = AlignY::Top;

  mutable bool laidOut_ = false;
  mutable std::vector<Line> lines_;
  mutable bool overflows_ = false;
  mutable bool placed_ = false;
  mutable std::uint64_t placedGeneration_ = 0;  // the font's atlas generation the glyphs were placed in
  mutable std::vector<PlacedGlyph> glyphs_;
};

using TextBoxPtr = std::shared_ptr<TextBox>;

}  // namespace ostrel
