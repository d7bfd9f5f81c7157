#pragma once
// How a PIN is kept in the user's settings: salted and hashed, so that whoever reads the settings
// file does not learn it. A PIN kept as typed, as older settings hold it, is still recognised.

#include <string>
#include <string_view>

namespace ostrel {

class StoredPin {
public:
  // The kept form of `pin` with a fresh random salt.
  [[nodiscard]] static std::string seal(std::string_view pin);
  [[nodiscard]] static std::string seal(std::string_view pin, std::string_view salt);

  // Whether `entered` is the PIN that `stored` keeps.
  [[nodiscard]] static bool matches(std::string_view stored, std::string_view entered);

  // Whether `stored` is a PIN as typed rather than the kept form.
  [[nodiscard]] static bool isPlain(std::string_view stored);
};

}  // namespace ostrel
