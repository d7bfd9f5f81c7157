/*
 * Checks decoding, walking and repairing UTF-8 that may be damaged. A bad sequence decodes as the
 * replacement character with length 1, so a walk moves on by one byte and can pick up again at the
 * next good character. The other helpers are held to the same view of where characters start.
 */
#include "helpers/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrel::utf8 {
namespace {

TEST(Utf8Test, DecodesValidAndRejectsDamagedSequences) {
  struct Case {
    std::string text;
    char32_t codepoint;
    std::size_t length;
  };
  const Case cases[] = {
      {"A", U'A', 1},
      {"\xC5\x81", 0x141, 2},
      {"\xE2\x82\xAC", 0x20AC, 3},
      {"\xF0\x9F\x93\xBA", 0x1F4FA, 4},
      {"\xC0\xAF", kReplacement, 1},          // overlong
      {"\xE0\x80\xAF", kReplacement, 1},      // overlong
      {"\xED\xA0\x80", kReplacement, 1},      // surrogate
      {"\xF4\x90\x80\x80", kReplacement, 1},  // past U+10FFFF
      {"\xE2\x82", kReplacement, 1},          // cut short
      {"\x80", kReplacement, 1},              // lone continuation
      {"\xFF", kReplacement, 1},
      {"\xEF\xBF\xBD", kReplacement, 3},  // a real U+FFFD
  };
  for (const auto& c : cases) {
    const auto d = decode(c.text, 0);
    EXPECT_EQ(d.codepoint, c.codepoint) << c.text;
    EXPECT_EQ(d.length, c.length) << c.text;
    // The length tells damage from a real U+FFFD: both decode to kReplacement, but the real one
    // takes three bytes and is valid.
    EXPECT_EQ(isValid(c.text), c.codepoint != kReplacement || c.length == 3) << c.text;
  }
  // Even past the end the length is 1, not 0, so a loop that adds it keeps advancing.
  EXPECT_EQ(decode("ab", 5).length, 1u);
}

TEST(Utf8Test, WalksWithoutSplittingCharacters) {
  const std::string text = "a\xC5\x81\xE2\x82\xAC\xFF";  // a Ł € and one bad byte
  EXPECT_EQ(length(text), 4u);
  // The characters start at bytes 0, 1, 3 and 6. Byte 2 lies inside Ł and falls back to 1, and
  // byte 5 inside € falls back to 3.
  EXPECT_EQ(boundaryAtOrBefore(text, 2), 1u);
  EXPECT_EQ(boundaryAtOrBefore(text, 3), 3u);
  EXPECT_EQ(boundaryAtOrBefore(text, 5), 3u);
  EXPECT_EQ(boundaryAtOrBefore(text, 100), text.size());
  // The bad byte counts as a character of its own.
  EXPECT_EQ(lastCharacterStart(text), 6u);
  EXPECT_EQ(lastCharacterStart(""), 0u);
  EXPECT_EQ(sanitize(text), "a\xC5\x81\xE2\x82\xAC\xEF\xBF\xBD");
  EXPECT_TRUE(isValid(sanitize(text)));

  std::string out;
  // The last two are a surrogate and a value past U+10FFFF, neither of which UTF-8 can carry, so
  // append writes U+FFFD for each.
  for (const char32_t cp : {U'a', char32_t{0x141}, char32_t{0x1F4FA}, char32_t{0xD800}, char32_t{0x110000}}) {
    append(out, cp);
  }
  EXPECT_EQ(out, "a\xC5\x81\xF0\x9F\x93\xBA\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace ostrel::utf8
