#pragma once
// Percent-encoding of RFC 3986: the unreserved characters (letters, digits, "-", ".", "_", "~")
// stay as they are, every other byte becomes "%" and two upper-case hex digits.

#include <string>
#include <string_view>

namespace ostrel::percent {

[[nodiscard]] std::string encode(std::string_view text);

// The bytes behind "%XX" escapes; a "%" not followed by two hex digits stays as it is. "+" is
// not a blank here.
[[nodiscard]] std::string decode(std::string_view text);

}  // namespace ostrel::percent
