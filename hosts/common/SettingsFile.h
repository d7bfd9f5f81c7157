#pragma once
// The settings document on disk, the same way for both hosts. The file is the user's alone (0600 in a
// 0700 folder) and is replaced atomically: a kill or a full disk leaves the old text or the new one,
// whole. A file that holds no JSON object is kept beside as "<name>.unreadable" before it is replaced.

#include <filesystem>
#include <string>
#include <string_view>

namespace ostrel::host {

class SettingsFile {
public:
  explicit SettingsFile(std::filesystem::path file);

  // $XDG_CONFIG_HOME/ostrel/settings.json, or ~/.config/ostrel/settings.json.
  [[nodiscard]] static std::filesystem::path defaultPath();

  // The stored text; empty when there is none or it cannot be read.
  [[nodiscard]] std::string read() const;
  // Replaces the stored text. False when it could not, with the old file left as it was and error()
  // saying why.
  bool write(std::string_view text);

  [[nodiscard]] const std::filesystem::path& path() const { return file_; }
  [[nodiscard]] const std::string& error() const { return error_; }

private:
  std::filesystem::path file_;
  std::string error_;
};

}  // namespace ostrel::host
