#pragma once
// The layout files of a built package, by the path that a layout is loaded by, for tests that go
// through every one of them.

#include <filesystem>
#include <set>
#include <string>

namespace ostrel::test {

// Each layout path ("Button/SideBarButton") found under either profile of `package`.
inline std::set<std::string> layoutPaths(const std::filesystem::path& package) {
  namespace fs = std::filesystem;
  std::set<std::string> out;
  for (const auto* profile : {"tablet", "phone"}) {
    const auto root = package / "layouts" / profile;
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".json") continue;
      out.insert(fs::relative(entry.path(), root).replace_extension().generic_string());
    }
  }
  return out;
}

}  // namespace ostrel::test
