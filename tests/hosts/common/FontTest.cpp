/*
 * Checks the FreeType faces against one installed font: vertical metrics, coverage bitmaps, the
 * fallback glyph, pair kerning and lifetime. The fixture reads the file into `bytes` for each test
 * and opens a 20-pixel face from it; tests that compare sizes open a 40-pixel face from the same
 * bytes. Metrics and kerning are mostly held to ranges and to ratios between the two sizes, not to
 * exact figures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "hosts/common/FreeTypeRasterizer.h"

namespace ostrel::host {
namespace {

constexpr const char* kInter = "/usr/share/fonts/opentype/inter/Inter-Medium.otf";

class FontTest : public ::testing::Test {
protected:
  // A fatal assertion here keeps the test body from running, so the tests may use `face` without
  // checking it.
  void SetUp() override {
    std::ifstream in(kInter, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(bytes.empty()) << kInter;
    face = FreeTypeRasterizer().open(bytes, 20);
    ASSERT_TRUE(face);
  }
  std::vector<std::uint8_t> bytes;
  std::unique_ptr<FontFace> face;
};

TEST_F(FontTest, MetricsFollowThePixelSize) {
  const auto metrics = face->metrics();
  EXPECT_GT(metrics.ascender, 14);
  EXPECT_LT(metrics.ascender, 22);
  EXPECT_GT(metrics.descender, 2);
  EXPECT_GE(metrics.lineHeight, metrics.ascender + metrics.descender - 1);
  const auto larger = FreeTypeRasterizer().open(bytes, 40);
  ASSERT_TRUE(larger);
  EXPECT_NEAR(larger->metrics().lineHeight, 2 * metrics.lineHeight, 1.5);
}

TEST_F(FontTest, GlyphsHaveGreyCoverage) {
  const auto glyph = face->glyph(U'H');
  EXPECT_GT(glyph.advance, 8);
  EXPECT_GT(glyph.width, 6);
  EXPECT_GT(glyph.top, 10);
  // One byte a pixel and no padding between rows.
  ASSERT_EQ(glyph.coverage.size(), static_cast<std::size_t>(glyph.width * glyph.height));
  EXPECT_EQ(*std::max_element(glyph.coverage.begin(), glyph.coverage.end()), 255);
  const auto o = face->glyph(U'O');  // curves leave partial coverage: antialiased, not mono
  EXPECT_TRUE(std::any_of(o.coverage.begin(), o.coverage.end(), [](auto c) { return c > 30 && c < 220; }));
  EXPECT_EQ(face->glyph(U' ').coverage.size(), 0u);
}

TEST_F(FontTest, MissingCharacterDrawsGlyphZero) {
  constexpr char32_t kUnassigned = 0x10FFFD;
  EXPECT_TRUE(face->hasGlyph(U'A'));
  EXPECT_FALSE(face->hasGlyph(kUnassigned));
  const auto missing = face->glyph(kUnassigned);
  // Two unrelated characters the font lacks must give the same picture, which shows a shared
  // fallback glyph.
  const auto otherMissing = face->glyph(0xE0100);
  EXPECT_GT(missing.advance, 0);
  EXPECT_EQ(missing.width, otherMissing.width);
  EXPECT_EQ(missing.coverage, otherMissing.coverage);
}

TEST_F(FontTest, KernsAvTighterThanAa) {
  EXPECT_LT(face->kerning(U'A', U'V'), face->kerning(U'A', U'A') - 0.5f);
  EXPECT_LT(face->kerning(U'T', U'o'), 0);
  EXPECT_EQ(face->kerning(U'A', 0x10FFFD), 0);
  const auto larger = FreeTypeRasterizer().open(bytes, 40);
  EXPECT_NEAR(larger->kerning(U'A', U'V'), 2 * face->kerning(U'A', U'V'), 0.1);
}

TEST_F(FontTest, FacesOfOneFileOutliveTheRasterizerTheCallersBytesAndEachOther) {
  std::unique_ptr<FontFace> small;
  std::unique_ptr<FontFace> large;
  {
    FreeTypeRasterizer fonts;
    auto file = bytes;
    small = fonts.open(file, 20);
    large = fonts.open(file, 40);
    // Overwriting in place keeps the buffer's address and length, so `open` must notice the
    // changed content. The faces already open must not read from this buffer either.
    std::fill(file.begin(), file.end(), 0);
    EXPECT_FALSE(fonts.open(file, 20)) << "other bytes are another file";
  }
  ASSERT_TRUE(small && large);
  // The large face has to go on working after its sibling from the same file is gone.
  small.reset();
  EXPECT_EQ(large->glyph(U'H').coverage, FreeTypeRasterizer().open(bytes, 40)->glyph(U'H').coverage);
  EXPECT_NEAR(large->kerning(U'A', U'V'), 2 * face->kerning(U'A', U'V'), 0.1);
}

TEST(FreeTypeRasterizer, RefusesBytesThatAreNoFont) {
  const std::vector<std::uint8_t> junk(200, 7);
  EXPECT_FALSE(FreeTypeRasterizer().open(junk, 20));
  EXPECT_FALSE(FreeTypeRasterizer().open({}, 20));
}

}  // namespace
}  // namespace ostrel::host
