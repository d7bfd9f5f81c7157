#pragma once
// The command line of the desktop program: which server, settings file, package and screen the
// host reports. Parsing never exits the process; it says what to print and which code to end with.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Environment.h"

namespace ostrel::host {

struct DesktopOptions {
  std::optional<std::string> server;  // API base address while the settings hold none
  std::filesystem::path settingsFile;
  std::filesystem::path packageDir;
  Environment environment;
  bool reportStartup = false;  // print the start-up line of StartupReport once the menu is drawn
};

// The window in pixels: landscape, as the client draws, whichever way round the screen's axes were
// given; `--screen 720x1280` opens a window of 1280 by 720.
struct WindowSize {
  int width = 0;
  int height = 0;
};
[[nodiscard]] WindowSize windowSizeOf(const Environment& screen);

// What parsing came to: options to run with, or text for stdout (help) or stderr (an error) and the
// exit code.
struct ParsedOptions {
  std::optional<DesktopOptions> options;
  std::string out;
  std::string err;
  int exitCode = 0;
};

// `defaultSettings` and `defaultPackage` stand when the options are not given; an empty default
// settings path makes --settings required.
[[nodiscard]] ParsedOptions parseDesktopOptions(const std::vector<std::string>& arguments,
                                                const std::filesystem::path& defaultSettings,
                                                const std::filesystem::path& defaultPackage);

}  // namespace ostrel::host
