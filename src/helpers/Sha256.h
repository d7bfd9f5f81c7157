#pragma once
// SHA-256 (FIPS 180-4) of a byte string, for keeping a secret in a form that can be checked but
// not read back.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel {

using Sha256Digest = std::array<std::uint8_t, 32>;

[[nodiscard]] Sha256Digest sha256(std::string_view bytes);

// The digest as 64 lower-case hexadecimal digits.
[[nodiscard]] std::string sha256Hex(std::string_view bytes);

}  // namespace ostrel
