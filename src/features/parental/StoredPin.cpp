/*
 * Turns a PIN into a salted hash text and checks an entered PIN against what is stored. Matching
 * never recovers the PIN: it takes the salt out of the stored text, seals the entered PIN with it
 * and compares the two whole texts. Text without the scheme prefix is compared as it stands.
 */
#include "features/parental/StoredPin.h"

#include <random>

#include "helpers/Sha256.h"

namespace ostrel {

namespace {

// "sha256$" salt "$" digest of salt and PIN, both in hexadecimal.
constexpr std::string_view kScheme = "sha256$";
constexpr char kSeparator = '$';
constexpr int kSaltBytes = 16;

// Each random byte becomes two hexadecimal digits, so 16 bytes give a salt of 32 characters.
std::string randomSalt() {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device entropy;
  std::string salt;
  for (int i = 0; i < kSaltBytes; ++i) {
    const auto byte = entropy() & 0xff;
    salt.push_back(kDigits[byte >> 4]);
    salt.push_back(kDigits[byte & 0xf]);
  }
  return salt;
}

// Compares in time that does not depend on where the texts first differ.
bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned difference = 0;
  // Every differing bit is gathered without leaving the loop early; only a difference in length
  // returns sooner.
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

std::string StoredPin::seal(std::string_view pin) { return seal(pin, randomSalt()); }

std::string StoredPin::seal(std::string_view pin, std::string_view salt) {
  std::string salted(salt);
  salted.append(pin);
  return std::string(kScheme) + std::string(salt) + kSeparator + sha256Hex(salted);
}

bool StoredPin::isPlain(std::string_view stored) { return !stored.starts_with(kScheme); }

bool StoredPin::matches(std::string_view stored, std::string_view entered) {
  if (isPlain(stored)) return sameText(stored, entered);
  const auto rest = stored.substr(kScheme.size());
  // Hexadecimal salts contain no separator, so the first one found ends the salt. Text with the
  // prefix but no second separator matches no PIN.
  const auto separator = rest.find(kSeparator);
  if (separator == std::string_view::npos) return false;
  return sameText(stored, seal(entered, rest.substr(0, separator)));
}

}  // namespace ostrel
