/*
 * Turns the argument list into either a filled set of options or a message with an exit code. The
 * parser writes into plain locals, which reach the options only after both the parse and the
 * screen size check have succeeded, so a failed result carries no options. Deriving the window
 * from the reported screen is a separate step that callers take later.
 */
#include "hosts/desktop/DesktopOptions.h"

#include <CLI/CLI.hpp>
#include <string_view>

#include "helpers/Device.h"

namespace ostrel::host {

namespace {

constexpr int kMaxScreenSide = 8192;  // pixels; larger windows are a typing mistake
constexpr double kMaxDpi = 2000;

// A side of "WxH": digits only, between 1 and kMaxScreenSide.
std::optional<int> parseSide(std::string_view digits) {
  // Five digits hold the running value to 99999, so the int cannot overflow. Longer input is
  // refused even when it only has leading zeros, as in "001280".
  constexpr std::size_t kMaxDigits = 5;
  if (digits.empty() || digits.size() > kMaxDigits) return std::nullopt;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kMaxScreenSide) return std::nullopt;
  return value;
}

// Splits at the first lower-case 'x'. A second one lands in the height and fails the digit check,
// so "1280x800x2" gives nothing, as does a missing side in "x800".
std::optional<std::pair<int, int>> parseScreen(std::string_view text) {
  const std::size_t cross = text.find('x');
  if (cross == std::string_view::npos) return std::nullopt;
  const auto width = parseSide(text.substr(0, cross));
  const auto height = parseSide(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return std::pair{*width, *height};
}

// Without a newline, find gives npos and substr returns the whole text.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

WindowSize windowSizeOf(const Environment& screen) {
  const device::Facts facts{screen.osBrand, screen.horizontalResolution, screen.verticalResolution, screen.dpi};
  return {device::screenWidth(facts), device::screenHeight(facts)};
}

ParsedOptions parseDesktopOptions(const std::vector<std::string>& arguments,
                                  const std::filesystem::path& defaultSettings,
                                  const std::filesystem::path& defaultPackage) {
  DesktopOptions options;
  std::string server;
  std::string settings = defaultSettings.string();
  std::string package = defaultPackage.string();
  std::string screen = "1280x800";
  double dpi = options.environment.dpi;
  std::string os = options.environment.osBrand;
  bool reportStartup = false;

  CLI::App app{"Ostrel, the IPTV client, in a desktop window.", "ostrel"};
  app.add_option("--server", server, "API base address used while the settings hold no server address")
      ->type_name("URL");
  auto* settingsOption = app.add_option("--settings", settings, "file that keeps the settings document")
                             ->type_name("FILE")
                             ->capture_default_str();
  if (defaultSettings.empty()) settingsOption->required();
  app.add_option("--package", package, "folder with layouts, images and translations")
      ->type_name("DIR")
      ->capture_default_str();
  app.add_option("--screen", screen, "window size that the host reports, WIDTHxHEIGHT")
      ->type_name("WxH")
      ->capture_default_str();
  app.add_option("--dpi", dpi, "screen density that the host reports, dots per inch")
      ->check(CLI::Range(1.0, kMaxDpi).description(""))
      ->type_name("N")
      ->capture_default_str();
  app.add_option("--os", os, "brand that the host reports")
      ->check(CLI::IsMember({"Android", "iOS"}).description(""))
      ->type_name("Android|iOS")
      ->capture_default_str();
  app.add_flag("--report-startup", reportStartup,
               "print one JSON line once the main menu with its services is first drawn: the milliseconds since "
               "the process started");

  // CLI11's parse of a vector takes arguments from the back, so they have to be handed over last
  // first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  ParsedOptions result;
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so its handler has to come first. The exit code stays 0
    // because asking for help is no error.
    result.out = app.help();
    return result;
  } catch (const CLI::ParseError& error) {
    result.err = "ostrel: " + firstLine(error.what()) + " (see --help)\n";
    result.exitCode = 2;
    return result;
  }

  const auto size = parseScreen(screen);
  // The parser takes any string for --screen, so the format and range are checked here, with the
  // same exit code as a parse error.
  if (!size) {
    result.err = "ostrel: --screen wants WIDTHxHEIGHT, such as 1280x800, got \"" + screen + "\"\n";
    result.exitCode = 2;
    return result;
  }
  // An empty --server counts as not given and leaves the option unset.
  if (!server.empty()) options.server = server;
  options.settingsFile = settings;
  options.packageDir = package;
  // The platform reports its axes as the device lies; landscape is the client's business.
  options.environment.horizontalResolution = size->first;
  options.environment.verticalResolution = size->second;
  options.environment.dpi = dpi;
  options.environment.osBrand = os;
  options.reportStartup = reportStartup;
  result.options = std::move(options);
  return result;
}

}  // namespace ostrel::host
