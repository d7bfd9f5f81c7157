/*
 * Checks HeadlessOptions::parse, which gives either a set of options or, without them, an exit
 * code and a text to print. The tests cover the defaults, every option given at once, bad input
 * and the help text.
 */
#include "hosts/headless/HeadlessOptions.h"

#include <gtest/gtest.h>

namespace ostrel::host {
namespace {

// "/pkg" is the package folder that holds unless --package names another.
HeadlessOptions::Parsed parse(std::vector<std::string> arguments) { return HeadlessOptions::parse(arguments, "/pkg"); }

TEST(HeadlessOptions, DefaultsAreTheDocumentedOnes) {
  const auto parsed = parse({});
  ASSERT_TRUE(parsed.options);
  const auto& o = *parsed.options;
  EXPECT_EQ(o.screenWidth, 1280);
  EXPECT_EQ(o.screenHeight, 800);
  EXPECT_EQ(o.dpi, 160);
  EXPECT_EQ(o.os, "Android");
  EXPECT_TRUE(o.server.empty());
  EXPECT_FALSE(o.settingsFile);
  // No time given is an unset value, distinct from a time of zero.
  EXPECT_FALSE(o.now);
  EXPECT_EQ(o.packageDir, "/pkg");
}

TEST(HeadlessOptions, ReadsEveryOption) {
  const auto parsed = parse({"--server", "http://127.0.0.1:9/json/api", "--settings", "/tmp/s.json", "--screen",
                             "2400x1080", "--dpi", "420", "--os", "iOS", "--now", "1700000000.5", "--package", "/p"});
  ASSERT_TRUE(parsed.options) << parsed.output;
  const auto& o = *parsed.options;
  EXPECT_EQ(o.server, "http://127.0.0.1:9/json/api");
  EXPECT_EQ(o.settingsFile, std::filesystem::path("/tmp/s.json"));
  EXPECT_EQ(o.screenWidth, 2400);
  EXPECT_EQ(o.screenHeight, 1080);
  EXPECT_EQ(o.dpi, 420);
  EXPECT_EQ(o.os, "iOS");
  // The half second has to survive; a double holds this value exactly, so plain equality is
  // enough.
  EXPECT_EQ(o.now, 1700000000.5);
  EXPECT_EQ(o.packageDir, "/p");
}

TEST(HeadlessOptions, BadOptionGivesOneLineAndExitTwo) {
  // The lone --dpi at the end stands for an option whose value is missing.
  const std::vector<std::string> cases[] = {
      {"--colour", "red"},   {"--os", "Windows"},        {"--screen", "1280"},
      {"--screen", "0x800"}, {"--screen", "1280x800x2"}, {"--dpi", "-3"},
      {"--now", "soon"},     {"--now", "nan"},           {"--dpi"},
  };
  for (const auto& arguments : cases) {
    SCOPED_TRACE(arguments[0] + (arguments.size() > 1 ? " " + arguments[1] : ""));
    const auto parsed = parse(arguments);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 2);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(parsed.output.rfind("ostrel-drive: ", 0), 0u) << parsed.output;
    EXPECT_EQ(parsed.output.find('\n'), std::string::npos) << parsed.output;
  }
}

TEST(HeadlessOptions, HelpExitsCleanly) {
  const auto parsed = parse({"--help"});
  EXPECT_FALSE(parsed.options);
  // Help gives no options either; the exit code 0 is what tells it from a mistake.
  EXPECT_EQ(parsed.exitCode, 0);
  EXPECT_NE(parsed.output.find("--screen"), std::string::npos);
}

}  // namespace
}  // namespace ostrel::host
