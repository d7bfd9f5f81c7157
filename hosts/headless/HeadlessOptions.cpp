/*
 * Turns the command line of ostrel-drive into HeadlessOptions, or into an exit code and a text to
 * print. CLI11 does the parsing and the simple checks; the screen size and the clock start are
 * checked afterwards.
 */
#include "hosts/headless/HeadlessOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <CLI/CLI.hpp>

namespace ostrel::host {
namespace {

constexpr int kExitBadOption = 2;
constexpr int kMaxScreenSide = 8192;  // pixels
constexpr double kMaxDpi = 2000;

// "1280x800" into its two sides, each 1..kMaxScreenSide.
bool parseScreen(const std::string& text, int& width, int& height) {
  // Splits at the first 'x', so in "1280x800x2" the second side is "800x2", which is refused
  // because digits must fill it. A missing side, as in "x800", fails in from_chars.
  const auto cross = text.find('x');
  if (cross == std::string::npos) return false;
  const auto side = [](std::string_view digits, int& value) {
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc{} && end == digits.data() + digits.size() && value >= 1 && value <= kMaxScreenSide;
  };
  const std::string_view view(text);
  return side(view.substr(0, cross), width) && side(view.substr(cross + 1), height);
}

}  // namespace

HeadlessOptions::Parsed HeadlessOptions::parse(const std::vector<std::string>& arguments,
                                               const std::filesystem::path& packageDir) {
  HeadlessOptions options;
  options.packageDir = packageDir;
  std::string screen = "1280x800";
  std::string settings;
  double now = 0;

  CLI::App app("The client without a window, driven one command a line on standard input.", "ostrel-drive");
  app.add_option("--server", options.server, "API base address used while the settings hold no mwUrl");
  app.add_option("--settings", settings, "settings document file (default: kept in memory)");
  app.add_option("--screen", screen, "screen the host reports, WxH")->capture_default_str();
  app.add_option("--dpi", options.dpi, "screen density the host reports")
      ->check(CLI::Range(1.0, kMaxDpi))
      ->capture_default_str();
  app.add_option("--os", options.os, "brand the host reports")
      ->check(CLI::IsMember({"Android", "iOS"}))
      ->capture_default_str();
  auto* nowOption = app.add_option("--now", now, "wall clock at start, epoch seconds (default: the real time)");
  app.add_option("--package", options.packageDir, "package folder")->capture_default_str();

  // CLI11 takes arguments from the back of the vector it is given, so they are passed in reverse
  // order.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, app.help()};
  } catch (const CLI::ParseError& error) {
    return {std::nullopt, kExitBadOption, std::string("ostrel-drive: ") + error.what()};
  }
  if (!parseScreen(screen, options.screenWidth, options.screenHeight))
    return {std::nullopt, kExitBadOption, "ostrel-drive: --screen wants WxH, such as 1280x800, not " + screen};
  if (!settings.empty()) options.settingsFile = settings;
  // The option object tells whether --now was given at all, so `--now 0` starts the clock at the
  // epoch rather than at the real time. "inf" and "nan" count as numbers for the parser and are
  // refused here.
  if (*nowOption && !std::isfinite(now)) return {std::nullopt, kExitBadOption, "ostrel-drive: --now wants seconds"};
  if (*nowOption) options.now = now;
  return {std::move(options), 0, {}};
}

}  // namespace ostrel::host
