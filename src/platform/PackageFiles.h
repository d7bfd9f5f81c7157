#pragma once
// Read-only access to the package folder (layouts, images, translations, menu file, font).
// Paths are relative, with "/" between folders; one that would leave the package is refused.

#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

class PackageFiles {
public:
  virtual ~PackageFiles() = default;
  [[nodiscard]] virtual bool exists(std::string_view path) const = 0;
  // The whole file, or nothing when it is missing, unreadable or outside the package.
  [[nodiscard]] virtual std::optional<std::string> read(std::string_view path) const = 0;
};

}  // namespace ostrel
