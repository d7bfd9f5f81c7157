/*
 * Lays out and draws text with a fake font whose metrics are fixed, so each expected number can be
 * worked out by hand: 10 px per character, 8 above the baseline, 2 below it and 12 between
 * baselines. box() makes a configured box on the fixture's engine and lines() reads back its
 * wrapped text. Drawing tests hand the box a FrameBuilder over a DrawList and count four vertices
 * per glyph. The later tests turn to the font itself: its atlas, when that grows or starts again,
 * and how fonts are shared by size.
 */
#include "engine/TextBox.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/FakeFont.h"
#include "engine/FrameBuilder.h"
#include "helpers/Utf8.h"

namespace ostrel {
namespace {

using testing::FakeRasterizer;
using testing::kAdvance;

class TextBoxTest : public ::testing::Test {
protected:
  TextBoxTest() { engine.setFontSource(&rasterizer, {1}); }

  // The fake face ignores the font size, so the choice of 16 does not affect widths. The rect
  // starts at the origin, which makes line positions plain offsets within the box.
  TextBoxPtr box(std::string_view text, float width, float height, Wrap wrap = Wrap::Word, AlignX x = AlignX::Left,
                 AlignY y = AlignY::Top) {
    auto b = std::make_shared<TextBox>();
    b->setFont(engine.font(16));
    b->setRect({0, 0, width, height});
    b->setWrap(wrap);
    b->setAlignment(x, y);
    b->setText(text);
    return b;
  }

  static std::vector<std::string> lines(const TextBox& b) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < b.lines().size(); ++i) out.emplace_back(b.lineText(i));
    return out;
  }

  // Declared before the engine, which is given a pointer to it, so that it is destroyed after the
  // engine.
  FakeRasterizer rasterizer;
  Engine engine;
};

TEST_F(TextBoxTest, WrapsAccentedTextByWordAndByCharacter) {
  struct Case {
    std::string text;
    float width;
    Wrap wrap;
    std::vector<std::string> lines;
  };
  // Wrapping by character still prefers the last space on the line: at 40 px "łć g" would fit, but
  // the line ends after "łć" and "gęśl" starts the next. A word is split only when it is wider
  // than the line by itself. The space at a break belongs to neither line.
  const Case cases[] = {
      // 10 px per character, whatever its byte count.
      {"Zażółć gęślą jaźń", 110, Wrap::Word, {"Zażółć", "gęślą jaźń"}},
      {"Zażółć gęślą jaźń", 40, Wrap::Character, {"Zażó", "łć", "gęśl", "ą", "jaźń"}},
      {"Crème brûlée à la carte", 130, Wrap::Word, {"Crème brûlée", "à la carte"}},
      {"Crème brûlée à la carte", 50, Wrap::Character, {"Crème", "brûlé", "e à", "la", "carte"}},
      // A word wider than the box stays whole by word and is split by character.
      {"Crème", 30, Wrap::Word, {"Crème"}},
      {"Crème", 30, Wrap::Character, {"Crè", "me"}},
      {"two\nlines", 500, Wrap::Word, {"two", "lines"}},
  };
  for (const auto& c : cases) {
    // A height of 1000 keeps lines from being dropped at the bottom, so only the width matters
    // here.
    auto b = box(c.text, c.width, 1000, c.wrap);
    EXPECT_EQ(lines(*b), c.lines) << c.text << " at " << c.width;
  }
}

TEST_F(TextBoxTest, AlignsLinesOnBothAxes) {
  // "Crème brûlée" is 120 px and "à la carte" 100 px in a 130 x 60 box; two lines take 22 px.
  struct Case {
    AlignX x;
    AlignY y;
    float firstX, secondX, top;
  };
  // Centred: (130 - 120) / 2 = 5, (130 - 100) / 2 = 15 and (60 - 22) / 2 = 19. Right and bottom:
  // 130 - 120 = 10, 130 - 100 = 30 and 60 - 22 = 38.
  const Case cases[] = {
      {AlignX::Left, AlignY::Top, 0, 0, 0},
      {AlignX::Center, AlignY::Center, 5, 15, 19},
      {AlignX::Right, AlignY::Bottom, 10, 30, 38},
  };
  for (const auto& c : cases) {
    auto b = box("Crème brûlée à la carte", 130, 60, Wrap::Word, c.x, c.y);
    ASSERT_EQ(b->lines().size(), 2u);
    EXPECT_EQ(b->lines()[0].x, c.firstX);
    EXPECT_EQ(b->lines()[1].x, c.secondX);
    // A baseline lies 8 px, the font's ascent, below the top of its line.
    EXPECT_EQ(b->lines()[0].baseline, c.top + 8);
    EXPECT_EQ(b->lines()[1].baseline, c.top + 8 + 12);
  }
}

TEST_F(TextBoxTest, DropsLinesBelowTheBoxAndSaysItOverflows) {
  auto b = box("one two three", 50, 12, Wrap::Word);  // room for one line of 10 px glyphs
  EXPECT_EQ(lines(*b), std::vector<std::string>{"one"});
  EXPECT_TRUE(b->overflows());
  b->setRect({0, 0, 200, 12});
  EXPECT_EQ(lines(*b), std::vector<std::string>{"one two three"});
  EXPECT_FALSE(b->overflows());
  // By word, an overlong word runs past the edge: that overflows too, and is cut where it does.
  auto wide = box("Wrocław", 30, 12, Wrap::Word);
  EXPECT_TRUE(wide->overflows());
  DrawList list;
  FrameBuilder out(list);
  wide->draw(out, {});
  // Three of the seven glyphs fit in 30 px, with four vertices each.
  EXPECT_EQ(list.vertices.size(), 3u * 4u);
}

TEST_F(TextBoxTest, ALineAlignedRightInABoxOfAFractionalWidthKeepsItsLastGlyph) {
  // The line starts at 50.6 - 50 = 0.6. Rounded to pixel 1 it would end at 51, beyond the box's
  // edge, and cutting at that edge must not cost the fifth glyph.
  auto b = box("Crème", 50.6f, 20, Wrap::Word, AlignX::Right);  // 50 px of text
  DrawList list;
  FrameBuilder out(list);
  b->draw(out, {});
  EXPECT_EQ(list.vertices.size(), 5u * 4u);
}

TEST_F(TextBoxTest, MeasuresWithAndWithoutWidth) {
  auto b = box("Crème brûlée", 10, 10);
  // Without a width the text is measured unwrapped, although the box itself is only 10 px wide.
  EXPECT_EQ(b->measure(), (Vec2{120, 10}));
  EXPECT_EQ(b->measure(60.0f), (Vec2{60, 22}));  // two lines: 12 between baselines, then 8 + 2
  EXPECT_EQ(b->measure(60.0f), b->measure(60.0f));
  EXPECT_EQ(box("", 10, 10)->measure(), (Vec2{0, 0}));
}

TEST_F(TextBoxTest, KernsPairsAndDrawsMissingGlyphsAsTheFontsBox) {
  EXPECT_EQ(box("AV", 100, 20)->measure().x, 2 * kAdvance - 2);
  EXPECT_EQ(box("AA", 100, 20)->measure().x, 2 * kAdvance);

  auto b = box("a\u263A", 100, 20);
  DrawList list;
  FrameBuilder out(list);
  b->draw(out, {});
  ASSERT_EQ(list.vertices.size(), 8u);
  // Each glyph has four vertices, and the second and third differ in y by its height. The next
  // glyph starts at index 4, so its pair is 5 and 6.
  EXPECT_EQ(list.vertices[2].y - list.vertices[1].y, 10);  // a real glyph
  EXPECT_EQ(list.vertices[6].y - list.vertices[5].y, 6);   // the missing box
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].text, "a\u263A");
}

TEST_F(TextBoxTest, DrawsOnWholePixelsFromOneAtlas) {
  auto b = box("Zażółć", 200, 20, Wrap::Word, AlignX::Center);
  DrawList list;
  FrameBuilder out(list);
  // The offset is fractional on purpose: without rounding, the vertices would fall between pixels.
  b->draw(out, {Affine::translation({10.4f, 20.6f}), {}, nullptr});
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].texture, engine.font(16)->atlas().get());
  for (const auto& v : list.vertices) {
    EXPECT_EQ(v.x, std::round(v.x));
    EXPECT_EQ(v.y, std::round(v.y));
  }
}

// Glyphs are placed once per layout; when the font's atlas fills and starts again, a box drawn
// before must take its glyphs from their new places.
TEST_F(TextBoxTest, AfterTheAtlasStartsAgainGlyphsComeFromTheirNewPlaces) {
  const auto draw = [](const TextBox& b) {
    DrawList list;
    FrameBuilder out(list);
    b.draw(out, {});
    return list;
  };
  auto b = box("Hello", 200, 20);
  const auto before = draw(*b);
  const auto font = engine.font(16);
  const auto generation = font->generation();
  // Each new character takes room in the atlas until it starts again and the generation changes.
  // The upper bound ends the loop if that never happens, and the assertion after it then fails.
  for (char32_t c = 0x4E00; font->generation() == generation && c < 0x9FFF; ++c) {
    std::string one;
    utf8::append(one, c);
    font->preload(one);
  }
  ASSERT_NE(font->generation(), generation) << "the atlas filled";
  const auto after = draw(*b);
  // This box is laid out after the restart, so its texture coordinates are the reference for the
  // older box.
  const auto fresh = draw(*box("Hello", 200, 20));
  ASSERT_EQ(after.batches.size(), 1u);
  EXPECT_EQ(after.batches[0].texture, font->atlas().get());
  ASSERT_EQ(after.vertices.size(), fresh.vertices.size());
  EXPECT_EQ(after.vertices.size(), before.vertices.size());
  for (std::size_t i = 0; i < fresh.vertices.size(); ++i) {
    EXPECT_EQ(after.vertices[i].u, fresh.vertices[i].u);
    EXPECT_EQ(after.vertices[i].v, fresh.vertices[i].v);
  }
}

TEST_F(TextBoxTest, AnAtlasGrowsOnlyAsTallAsItsGlyphsNeedAndKeepsThemInPlace) {
  const auto font = engine.font(16);
  const auto firstHeight = font->atlas()->height();
  EXPECT_LT(firstHeight, font->atlas()->width()) << "the common characters fill a strip, not a square";
  // The slot is taken before the growth and used after it, which is valid only while the
  // generation stays the same.
  const auto slot = font->glyph(U'a');
  const auto generation = font->generation();
  for (char32_t c = 0x100; font->atlas()->height() == firstHeight && c < 0x2000; ++c) font->glyph(c);
  ASSERT_GT(font->atlas()->height(), firstHeight);
  EXPECT_EQ(font->generation(), generation);
  const auto& atlas = *font->atlas();
  atlas.uploaded();
  EXPECT_FALSE(atlas.holdsPixels()) << "once a renderer has the atlas, the font keeps only its coverage";
  // Row times width plus column, at four bytes a pixel, gives the glyph's top left corner. The
  // fake glyph has full coverage, so the byte there must be 255.
  const auto texel = (std::size_t(slot.atlasY) * atlas.width() + slot.atlasX) * 4;
  EXPECT_EQ(atlas.pixels()[texel], 255) << "a glyph placed before the growth is still there, made again";
}

TEST_F(TextBoxTest, SharesOneFontPerSize) {
  EXPECT_EQ(engine.font(16), engine.font(16));
  EXPECT_NE(engine.font(16), engine.font(17));
  Engine bare;
  // An engine that was given no font source returns null, so callers must check.
  EXPECT_EQ(bare.font(16), nullptr);
}

TEST_F(TextBoxTest, NewFontsHoldTheCommonCharactersAlready) {
  const auto font = engine.font(20);
  const auto version = font->atlas()->version();
  font->preload("Hello, World (42)!");
  // Preloading characters that are already present must leave the version alone; the new letter
  // below changes it.
  EXPECT_EQ(font->atlas()->version(), version);
  font->preload("ż");
  EXPECT_NE(font->atlas()->version(), version);
}

}  // namespace
}  // namespace ostrel
