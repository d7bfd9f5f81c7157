#pragma once
// UTF-8 walking that never splits a character and survives damaged input: an invalid byte reads as
// U+FFFD and counts as one character of one byte.

#include <cstddef>
#include <string>
#include <string_view>

namespace ostrel::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
  char32_t codepoint = kReplacement;
  std::size_t length = 1;  // bytes taken, at least 1 while text remains
};

// The character that starts at byte `pos`; past the end it is U+FFFD of length 1.
[[nodiscard]] Decoded decode(std::string_view text, std::size_t pos);

// Appends the UTF-8 form of `codepoint` (U+FFFD for surrogates and values past U+10FFFF).
void append(std::string& out, char32_t codepoint);

// Number of characters.
[[nodiscard]] std::size_t length(std::string_view text);

// The largest byte count <= `maxBytes` that ends on a character boundary.
[[nodiscard]] std::size_t boundaryAtOrBefore(std::string_view text, std::size_t maxBytes);

// Byte offset of the start of the last character, or 0 for the empty text.
[[nodiscard]] std::size_t lastCharacterStart(std::string_view text);

// Whether the text holds no invalid sequence (overlong forms, surrogates and values past U+10FFFF
// are invalid).
[[nodiscard]] bool isValid(std::string_view text);

// The text with every invalid sequence replaced by U+FFFD.
[[nodiscard]] std::string sanitize(std::string_view text);

}  // namespace ostrel::utf8
