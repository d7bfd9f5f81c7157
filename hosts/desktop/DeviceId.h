#pragma once
// The id under which this installation registers with the middleware: made once at random and kept
// in a file of its own, so that every later run is the same device.

#include <filesystem>
#include <string>

namespace ostrel::host {

class DeviceId {
public:
  static constexpr std::size_t kDigits = 16;  // hexadecimal

  // The id kept in `file`, or a new one written there when the file is missing or holds no id. When
  // it cannot be written the new id still serves this run.
  [[nodiscard]] static std::string loadOrCreate(const std::filesystem::path& file);

  [[nodiscard]] static bool isValid(std::string_view text);
  [[nodiscard]] static std::string generate();
};

}  // namespace ostrel::host
