#pragma once
// The command line of the headless client: the screen and brand the host reports, where the settings
// and the package are, the server and the starting moment of the clock.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ostrel::host {

struct HeadlessOptions {
  std::string server;                                 // empty: the build's default
  std::optional<std::filesystem::path> settingsFile;  // none: in memory
  std::filesystem::path packageDir;
  int screenWidth = 1280;
  int screenHeight = 800;
  double dpi = 160;
  std::string os = "Android";
  std::optional<double> now;  // epoch seconds; none: the real time at start

  struct Parsed;

  // `arguments` without the program name; `packageDir` is the default for --package.
  [[nodiscard]] static Parsed parse(const std::vector<std::string>& arguments, const std::filesystem::path& packageDir);
};

// What parsing a command line came to: options to run with, or an exit code and what to print.
struct HeadlessOptions::Parsed {
  std::optional<HeadlessOptions> options;
  int exitCode = 0;
  std::string output;  // help (exit 0) or one line saying what is wrong (exit 2)
};

}  // namespace ostrel::host
