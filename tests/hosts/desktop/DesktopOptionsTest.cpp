/*
 * Feeds argument lists to the desktop command-line parser and checks its outcomes: filled-in
 * options, help text with a zero exit code, or a single error line with a non-zero one. Options
 * are present only in the first case, so the tests assert them before reading their fields. The
 * fallback paths are passed in as arguments, which keeps the expected values independent of the
 * machine's home folder.
 */
#include "hosts/desktop/DesktopOptions.h"

#include <gtest/gtest.h>

namespace ostrel::host {
namespace {

const std::filesystem::path kSettings = "/home/viewer/.config/ostrel/settings.json";
const std::filesystem::path kPackage = "/opt/ostrel/package";

// The two constants are the fallbacks for an absent --settings or --package. The last test calls
// the parser directly because it needs a different settings fallback.
ParsedOptions parse(std::vector<std::string> arguments) { return parseDesktopOptions(arguments, kSettings, kPackage); }

TEST(DesktopOptions, DefaultsDescribeTheUsualTablet) {
  const auto parsed = parse({});
  ASSERT_TRUE(parsed.options);
  EXPECT_FALSE(parsed.options->server);
  EXPECT_EQ(parsed.options->settingsFile, kSettings);
  EXPECT_EQ(parsed.options->packageDir, kPackage);
  EXPECT_EQ(parsed.options->environment.horizontalResolution, 1280);
  EXPECT_EQ(parsed.options->environment.verticalResolution, 800);
  EXPECT_EQ(parsed.options->environment.dpi, 160);
  EXPECT_EQ(parsed.options->environment.osBrand, "Android");
  EXPECT_FALSE(parsed.options->reportStartup);
}

TEST(DesktopOptions, EveryOptionIsTaken) {
  // Each value differs from its default, so an option that was accepted but ignored would fail
  // below. The fractional dpi also catches parsing as a whole number, and 420.5 is exact in
  // binary, so plain equality holds.
  const auto parsed = parse({"--server", "http://10.0.0.2:8750/json/api", "--settings", "/tmp/s.json", "--package",
                             "/tmp/pkg", "--screen", "2400x1080", "--dpi", "420.5", "--os", "iOS", "--report-startup"});
  ASSERT_TRUE(parsed.options) << parsed.err;
  EXPECT_EQ(parsed.options->server, "http://10.0.0.2:8750/json/api");
  EXPECT_EQ(parsed.options->settingsFile, "/tmp/s.json");
  EXPECT_EQ(parsed.options->packageDir, "/tmp/pkg");
  EXPECT_EQ(parsed.options->environment.horizontalResolution, 2400);
  EXPECT_EQ(parsed.options->environment.verticalResolution, 1080);
  EXPECT_EQ(parsed.options->environment.dpi, 420.5);
  EXPECT_EQ(parsed.options->environment.osBrand, "iOS");
  EXPECT_TRUE(parsed.options->reportStartup);
}

// The screen is reported with its axes as given; the window is landscape either way round.
TEST(DesktopOptions, TheWindowIsLandscapeWhicheverWayTheScreenIsGiven) {
  for (const char* screen : {"1280x720", "720x1280"}) {
    SCOPED_TRACE(screen);
    const auto parsed = parse({"--screen", screen});
    ASSERT_TRUE(parsed.options) << parsed.err;
    const auto& reported = parsed.options->environment;
    // For 720x1280 the environment keeps 720 across and 1280 down, while the window below comes
    // out as 1280 by 720.
    EXPECT_EQ(std::to_string(reported.horizontalResolution) + "x" + std::to_string(reported.verticalResolution),
              screen);
    const auto window = windowSizeOf(reported);
    EXPECT_EQ(window.width, 1280);
    EXPECT_EQ(window.height, 720);
  }
}

TEST(DesktopOptions, BadCommandLinesGiveOneLineAndAFailingCode) {
  // Covers a size lacking a height or a width, zero and oversized values, a non-numeric dpi, an
  // unsupported system, an unknown option, an option without its value and a bare word.
  const std::vector<std::vector<std::string>> bad = {
      {"--screen", "1280"}, {"--screen", "1280x0"}, {"--screen", "99999x800"}, {"--screen", "x800"}, {"--dpi", "0"},
      {"--dpi", "many"},    {"--os", "Windows"},    {"--colour", "blue"},      {"--server"},         {"stray"},
  };
  for (const auto& arguments : bad) {
    const auto parsed = parse(arguments);
    // The last two cases hold a single word, so the second is read only when there is one.
    SCOPED_TRACE(arguments.front() + (arguments.size() > 1 ? " " + arguments[1] : ""));
    EXPECT_FALSE(parsed.options);
    EXPECT_NE(parsed.exitCode, 0);
    EXPECT_TRUE(parsed.out.empty());
    // Stops here on empty text, where size() - 1 below would wrap round to the largest value.
    ASSERT_FALSE(parsed.err.empty());
    // The first newline must be the last character, which means exactly one line, properly ended.
    // Text with no newline fails too, since find then gives npos.
    EXPECT_EQ(parsed.err.find('\n'), parsed.err.size() - 1) << parsed.err;
  }
}

TEST(DesktopOptions, HelpExplainsEveryOptionAndSucceeds) {
  const auto parsed = parse({"--help"});
  EXPECT_FALSE(parsed.options);
  // Help yields no options, just as an error does, so the exit code is what tells a caller the two
  // apart.
  EXPECT_EQ(parsed.exitCode, 0);
  EXPECT_TRUE(parsed.err.empty());
  for (const char* option : {"--server", "--settings", "--package", "--screen", "--dpi", "--os", "--report-startup"}) {
    EXPECT_NE(parsed.out.find(option), std::string::npos) << option;
  }
}

TEST(DesktopOptions, WithoutAHomeTheSettingsFileMustBeNamed) {
  // With no settings fallback an empty command line is refused, and naming the file is enough to
  // make it succeed.
  EXPECT_FALSE(parseDesktopOptions({}, "", kPackage).options);
  const auto named = parseDesktopOptions({"--settings", "/tmp/s.json"}, "", kPackage);
  ASSERT_TRUE(named.options);
  EXPECT_EQ(named.options->settingsFile, "/tmp/s.json");
}

}  // namespace
}  // namespace ostrel::host
