/*
 * Writes settings to real files and checks their text, their permissions and what else is left in
 * the folder, also when a write fails. The fixture gives each test an empty folder and removes it
 * afterwards, while the helpers look at the disk without going through SettingsFile. Two tests
 * change state of the whole process, the file size limit with its signal and the environment, so
 * other tests must not run beside them in threads of the same process.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "hosts/common/SettingsFile.h"

namespace ostrel::host {
namespace {
namespace fs = std::filesystem;

// The mask drops the file type bits, so the result compares directly with values such as 0600. If
// stat fails, the expectation reports it and the result is 0.
mode_t modeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

// A file that is missing gives an empty string.
std::string slurp(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SettingsFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    base = fs::temp_directory_path() / ("ostrel-settings-" + std::to_string(::getpid()));
    // Clears what a killed run with the same process id may have left, which would upset the
    // counts of files.
    fs::remove_all(base);
    fs::create_directories(base);
  }
  void TearDown() override { fs::remove_all(base); }
  // Counts the direct entries only, folders among them, without going down into those.
  [[nodiscard]] std::size_t filesIn(const fs::path& folder) const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }
  fs::path base;
};

TEST_F(SettingsFileTest, WritesAPrivateFileInAPrivateFolder) {
  SettingsFile settings(base / "config" / "ostrel" / "settings.json");
  // Reading before the first write gives an empty text, not a failure.
  EXPECT_EQ(settings.read(), "");
  ASSERT_TRUE(settings.write(R"({"mwUrl":"http://a"})")) << settings.error();
  EXPECT_EQ(settings.read(), R"({"mwUrl":"http://a"})");
  EXPECT_EQ(modeOf(base / "config"), 0700u);
  EXPECT_EQ(modeOf(base / "config" / "ostrel"), 0700u);
  EXPECT_EQ(modeOf(settings.path()), 0600u);

  // The first write created the file and this one replaces it; the permissions must hold on both
  // paths.
  ASSERT_TRUE(settings.write("{}"));
  EXPECT_EQ(settings.read(), "{}");
  EXPECT_EQ(modeOf(settings.path()), 0600u);
  EXPECT_EQ(filesIn(settings.path().parent_path()), 1u);  // no temporary file and no copy left
}

// A write killed before its rename leaves its temporary file, session and all; the next write
// clears what such writes left, and nothing else.
TEST_F(SettingsFileTest, AWriteClearsTheTemporaryFilesOfKilledWrites) {
  SettingsFile settings(base / "settings.json");
  ASSERT_TRUE(settings.write("{}"));
  // Both names are the settings file's own name, a dot and six letters or digits.
  for (const char* left : {"settings.json.Ab3xYz", "settings.json.000000"})
    std::ofstream(base / left) << R"({"storedSession":"s)";
  // These differ in one point each: an ending of another length, or another file's name before it.
  for (const char* kept : {"settings.json.unreadable", "settings.json.bak", "other.json.Ab3xYz"})
    std::ofstream(base / kept) << "kept";
  ASSERT_TRUE(settings.write(R"({"a":1})"));
  EXPECT_FALSE(fs::exists(base / "settings.json.Ab3xYz"));
  EXPECT_FALSE(fs::exists(base / "settings.json.000000"));
  // The settings file and the three kept ones.
  EXPECT_EQ(filesIn(base), 4u);
  EXPECT_EQ(settings.read(), R"({"a":1})");
}

TEST_F(SettingsFileTest, ReplacesAFileLeftWithLooserPermissions) {
  const auto file = base / "settings.json";
  std::ofstream(file) << "{}";
  fs::permissions(file, fs::perms::all);
  SettingsFile settings(file);
  ASSERT_TRUE(settings.write(R"({"a":1})"));
  EXPECT_EQ(modeOf(file), 0600u);
}

TEST_F(SettingsFileTest, KeepsATextThatIsNoJsonObjectBeforeReplacingIt) {
  const auto file = base / "settings.json";
  // A cut-off object, an array and plain text are kept as a copy; a valid object or an empty file
  // has nothing worth keeping.
  const struct {
    std::string old;
    bool kept;
  } cases[] = {{"{\"pin\":\"1234\"", true}, {"[1,2]", true}, {"not json", true}, {R"({"a":1})", false}, {"", false}};
  for (const auto& c : cases) {
    // Without this, a copy from the case before would pass for one made by this case.
    fs::remove(base / "settings.json.unreadable");
    std::ofstream(file, std::ios::trunc) << c.old;
    SettingsFile settings(file);
    ASSERT_TRUE(settings.write("{}")) << settings.error();
    EXPECT_EQ(slurp(file), "{}");
    EXPECT_EQ(fs::exists(base / "settings.json.unreadable"), c.kept) << c.old;
    if (c.kept) {
      EXPECT_EQ(slurp(base / "settings.json.unreadable"), c.old);
      // The copy can hold what the settings held, such as the PIN of the first case, so it must be
      // as private as the file.
      EXPECT_EQ(modeOf(base / "settings.json.unreadable"), 0600u);
    }
  }
}

TEST_F(SettingsFileTest, AFailedWriteLeavesTheOldTextWhole) {
  const auto file = base / "settings.json";
  SettingsFile settings(file);
  ASSERT_TRUE(settings.write(R"({"old":true})"));

  // A disk that fills up half way through the new text.
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  // Passing the size limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write call fail with an error instead.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // Only the soft limit is lowered, since a process without privileges could not raise a lowered
  // hard limit again.
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The text has 8 + 4096 + 2 = 4106 bytes, so it passes 1024 part way. The result is checked
  // after the limit is lifted, as the limit holds for any file the process writes.
  const bool written = settings.write("{\"new\":\"" + std::string(4096, 'x') + "\"}");
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_FALSE(settings.error().empty());
  EXPECT_EQ(settings.read(), R"({"old":true})");
  // The one entry is the old file; the failed write has removed its temporary one.
  EXPECT_EQ(filesIn(base), 1u);

  SettingsFile blocked(file / "settings.json");  // its folder would have to be a file
  EXPECT_FALSE(blocked.write("{}"));
  EXPECT_FALSE(blocked.error().empty());
  EXPECT_EQ(settings.read(), R"({"old":true})");
}

TEST(SettingsFileDefault, LivesUnderTheUsersConfigFolder) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Copied because setenv may invalidate the text that getenv pointed to; afterwards old only
  // tells whether the variable was set.
  const std::string saved = old ? old : "";
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
  // XDG_CONFIG_HOME decides when it is set; without it the path falls back to .config under HOME.
  EXPECT_EQ(SettingsFile::defaultPath(), fs::path("/tmp/xdg/ostrel/settings.json"));
  ::setenv("HOME", "/home/viewer", 1);
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SettingsFile::defaultPath(), fs::path("/home/viewer/.config/ostrel/settings.json"));
  if (old) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  ::setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace ostrel::host
