#pragma once
// The package as a folder on disk. A path that is absolute, climbs with "..", holds a backslash or a NUL,
// or lands outside the folder once links are followed, is refused.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/PackageFiles.h"

namespace ostrel::host {

class PackageFolder final : public PackageFiles {
public:
  explicit PackageFolder(const std::filesystem::path& root);

  [[nodiscard]] bool exists(std::string_view path) const override;
  [[nodiscard]] std::optional<std::string> read(std::string_view path) const override;

  // Where the path lies on disk, or nothing when it is refused.
  [[nodiscard]] std::optional<std::filesystem::path> resolve(std::string_view path) const;
  [[nodiscard]] const std::filesystem::path& root() const { return root_; }

private:
  std::filesystem::path root_;  // canonical
};

}  // namespace ostrel::host
