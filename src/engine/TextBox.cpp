#include "engine/TextBox.h"

#include <cmath>
#include <limits>

#include "engine/FrameBuilder.h"
#include "helpers/Utf8.h"

namespace ostrel {
namespace {

constexpr float kSlack = 0.01f;  // rounding room when comparing widths and heights

struct Character {
  char32_t codepoint;
  std::size_t begin;
  std::size_t end;
};

std::vector<Character> characters(std::string_view text) {
  std::vector<Character> out;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto decoded = utf8::decode(text, pos);
    out.push_back({decoded.codepoint, pos, pos + decoded.length});
    pos += decoded.length;
  }
  return out;
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

void TextBox::setText(std::string_view text) {
  if (text == text_) return;
  text_ = std::string(text);
  invalidate();
}

void TextBox::setFont(FontPtr font) {
  if (font == font_) return;
  font_ = std::move(font);
  invalidate();
}

void TextBox::setRect(Rect rect) {
  if (rect == rect_) return;
  rect_ = rect;
  invalidate();
}

void TextBox::setWrap(Wrap wrap) {
  if (wrap == wrap_) return;
  wrap_ = wrap;
  invalidate();
}

void TextBox::setAlignment(AlignX x, AlignY y) {
  if (x == alignX_ && y == alignY_) return;
  alignX_ = x;
  alignY_ = y;
  invalidate();
}

void TextBox::invalidate() {
  laidOut_ = false;
  changed();
}

// Greedy line breaking. A line ends at a newline, or where the next character would pass `width`:
// at the last space of the line when it has one, else (by character only) before that character.
TextBox::Layout TextBox::layOut(std::optional<float> width) const {
  Layout layout;
  if (!font_) return layout;
  auto& font = *font_;
  const auto chars = characters(text_);
  const float limit = width.value_or(std::numeric_limits<float>::infinity()) + kSlack;

  auto finish = [&](std::size_t from, std::size_t to) {
    // Trailing spaces take no room.
    while (to > from && isSpace(chars[to - 1].codepoint)) --to;
    Line line;
    line.begin = from < chars.size() ? chars[from].begin : text_.size();
    line.end = to > from ? chars[to - 1].end : line.begin;
    char32_t previous = 0;
    for (std::size_t k = from; k < to; ++k) {
      if (previous) line.width += font.kerning(previous, chars[k].codepoint);
      line.width += font.glyph(chars[k].codepoint).advance;
      previous = chars[k].codepoint;
    }
    layout.tooWide = layout.tooWide || line.width > limit;
    layout.lines.push_back(line);
  };

  std::size_t start = 0;
  std::size_t k = 0;
  float pen = 0;
  char32_t previous = 0;
  // Where the line last had a space; kNoSpace while it has none (GCC misreads an optional here).
  constexpr std::size_t kNoSpace = static_cast<std::size_t>(-1);
  std::size_t lastSpace = kNoSpace;
  auto restartAt = [&](std::size_t next) {
    while (next < chars.size() && isSpace(chars[next].codepoint)) ++next;
    start = k = next;
    pen = 0;
    previous = 0;
    lastSpace = kNoSpace;
  };
  while (k < chars.size()) {
    const auto c = chars[k].codepoint;
    if (c == U'\n') {
      finish(start, k);
      start = k = k + 1;
      pen = 0;
      previous = 0;
      lastSpace = kNoSpace;
      continue;
    }
    float step = font.glyph(c).advance + (previous ? font.kerning(previous, c) : 0);
    if (pen + step > limit && k > start) {
      if (isSpace(c)) {
        finish(start, k);
        restartAt(k);
        continue;
      }
      if (lastSpace != kNoSpace) {
        finish(start, lastSpace);
        restartAt(lastSpace);
        continue;
      }
      if (wrap_ == Wrap::Character) {
        finish(start, k);
        restartAt(k);
        continue;
      }
    }
    if (isSpace(c)) lastSpace = k;
    pen += step;
    previous = c;
    ++k;
  }
  if (start < chars.size() || (!chars.empty() && chars.back().codepoint == U'\n')) finish(start, chars.size());
  return layout;
}

void TextBox::ensureLaidOut() const {
  if (laidOut_) return;
  laidOut_ = true;
  placed_ = false;
  lines_.clear();
  overflows_ = false;
  if (!font_) return;

  auto layout = layOut(rect_.width());
  const auto& m = font_->metrics();
  const float height = rect_.height();
  // The first line is always drawn; each further one only when it fits above the bottom edge.
  std::size_t fitting = layout.lines.empty() ? 0 : 1;
  while (fitting < layout.lines.size() && float(fitting) * m.lineHeight + m.ascender + m.descender <= height + kSlack) {
    ++fitting;
  }
  overflows_ = fitting < layout.lines.size() || layout.tooWide;
  layout.lines.resize(fitting);

  const float block = fitting ? float(fitting - 1) * m.lineHeight + m.ascender + m.descender : 0;
  float top = 0;
  if (alignY_ == AlignY::Center) top = std::round((height - block) / 2);
  if (alignY_ == AlignY::Bottom) top = std::round(height - block);
  for (std::size_t i = 0; i < fitting; ++i) {
    auto& line = layout.lines[i];
    const float room = rect_.width() - line.width;
    line.x = 0;
    // Rounded down: a line that was rounded up would run past the right edge, which drops its last glyph.
    if (room > 0 && alignX_ == AlignX::Center) line.x = std::floor(room / 2);
    if (room > 0 && alignX_ == AlignX::Right) line.x = std::floor(room);
    line.baseline = std::round(top + m.ascender + float(i) * m.lineHeight);
  }
  lines_ = std::move(layout.lines);
}

const std::vector<TextBox::Line>& TextBox::lines() const {
  ensureLaidOut();
  return lines_;
}

std::string_view TextBox::lineText(std::size_t index) const {
  const auto& all = lines();
  if (index >= all.size()) return {};
  return std::string_view(text_).substr(all[index].begin, all[index].end - all[index].begin);
}

bool TextBox::overflows() const {
  ensureLaidOut();
  return overflows_;
}

Vec2 TextBox::measure(std::optional<float> width) const {
  if (!font_) return {};
  const auto layout = layOut(width);
  if (layout.lines.empty()) return {};
  float widest = 0;
  for (const auto& line : layout.lines) widest = std::max(widest, line.width);
  const auto& m = font_->metrics();
  return {widest, float(layout.lines.size() - 1) * m.lineHeight + m.ascender + m.descender};
}

const std::vector<TextBox::PlacedGlyph>& TextBox::placedGlyphs() const {
  ensureLaidOut();
  auto& font = *font_;
  // Placing may rasterise a glyph that fills the atlas and starts it again; then once more.
  for (int attempt = 0; attempt < 2 && (!placed_ || placedGeneration_ != font.generation()); ++attempt) {
    placed_ = true;
    placedGeneration_ = font.generation();
    glyphs_.clear();
    const float right = rect_.width() + kSlack;
    for (const auto& line : lines_) {
      float pen = line.x;
      char32_t previous = 0;
      for (const auto& c : characters(std::string_view(text_).substr(line.begin, line.end - line.begin))) {
        if (previous) pen += font.kerning(previous, c.codepoint);
        previous = c.codepoint;
        const auto slot = font.glyph(c.codepoint);
        const float x = rect_.x0 + std::round(pen) + float(slot.left);
        pen += slot.advance;
        if (slot.width <= 0 || slot.height <= 0) continue;
        if (pen > right) break;  // what runs past the right edge is not drawn
        const float y = rect_.y0 + line.baseline - float(slot.top);
        glyphs_.push_back(
            {{x, y, x + float(slot.width), y + float(slot.height)}, slot.atlasX, slot.atlasY, slot.width, slot.height});
      }
    }
  }
  return glyphs_;
}

void TextBox::draw(FrameBuilder& out, const DrawState& state) const {
  ensureLaidOut();
  if (!font_ || lines_.empty()) return;
  const auto& glyphs = placedGlyphs();
  // Glyphs land on whole pixels: the box's origin is snapped, and so is every pen position.
  Affine world = state.world;
  const Vec2 origin = world.apply({rect_.x0, rect_.y0});
  world.tx += std::round(origin.x) - origin.x;
  world.ty += std::round(origin.y) - origin.y;
  // The atlas may have grown since the glyphs were placed; their places in it hold.
  const auto& atlas = *font_->atlas();
  const float w = float(atlas.width());
  const float h = float(atlas.height());
  // All glyphs at once, written in place: a screen of text is thousands of them every frame.
  const auto colour = FrameBuilder::colourOf(state.color);
  Vertex* v = glyphs.empty() ? nullptr : out.quads(&atlas, glyphs.size());
  Rect ink{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
           std::numeric_limits<float>::lowest()};
  for (const auto& glyph : glyphs) {
    const float u0 = float(glyph.atlasX) / w;
    const float v0 = float(glyph.atlasY) / h;
    const float u1 = float(glyph.atlasX + glyph.width) / w;
    const float v1 = float(glyph.atlasY + glyph.height) / h;
    const Vec2 corners[4] = {world.apply({glyph.rect.x0, glyph.rect.y0}), world.apply({glyph.rect.x1, glyph.rect.y0}),
                             world.apply({glyph.rect.x1, glyph.rect.y1}), world.apply({glyph.rect.x0, glyph.rect.y1})};
    const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int k = 0; k < 4; ++k, ++v) {
      *v = colour;
      v->x = corners[k].x;
      v->y = corners[k].y;
      v->u = uvs[k].x;
      v->v = uvs[k].y;
      ink = {std::min(ink.x0, corners[k].x), std::min(ink.y0, corners[k].y), std::max(ink.x1, corners[k].x),
             std::max(ink.y1, corners[k].y)};
    }
  }
  const auto box = state.world.bounds(rect_);
  DrawItem item{box.x0, box.y0, box.width(), box.height(), text_, {}};
  if (!glyphs.empty()) {
    item.inkX = ink.x0;
    item.inkY = ink.y0;
    item.inkW = ink.width();
    item.inkH = ink.height();
  }
  out.item(std::move(item));
}

}  // namespace ostrel
