/*
 * Exercises the desktop helper against real files in a temporary folder, so that what it stores
 * can be read back and its permission bits checked. The fixture clears the folder around each test
 * and supplies the settings path, a velocity tracker and a string stream that catches the log. A
 * second helper built on the same settings path stands for a later run of the program.
 */
#include "hosts/desktop/DesktopNativeHelper.h"

#include <unistd.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "hosts/desktop/DeviceId.h"

namespace ostrel::host {
namespace {

// The tests build their helpers as locals, so the tracker and log stream passed to them outlive
// them.
class DesktopNativeHelperTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name and process id keep tests running in parallel processes out of each other's
    // folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("ostrel-desktop-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
    // Process ids are reused, so a killed run may have left this folder behind. It is not created
    // again here: the helper has to make it when it first writes.
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path settings() const { return folder_ / "config" / "settings.json"; }
  std::filesystem::path deviceIdFile() const { return folder_ / "config" / DesktopNativeHelper::kDeviceIdFileName; }

  std::filesystem::path folder_;
  VelocityTracker velocity_;
  std::ostringstream log_;
};

// Gives 0 when the file cannot be read, so a missing file fails a comparison with 0600. The mask
// drops the file type bits: 0100600 becomes 0600.
mode_t permissions(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return 0;
  return info.st_mode & 0777;
}

TEST_F(DesktopNativeHelperTest, TheDeviceIdIsMadeOnceAndKeptBesideTheSettingsAcrossRuns) {
  std::string first;
  {
    // The inner scope destroys this helper before the second is built, so the second can't take
    // the id from the first one's memory.
    DesktopNativeHelper run(settings(), velocity_, log_);
    const DeviceInfo info = run.getDeviceInfo();
    first = info.id;
    EXPECT_TRUE(DeviceId::isValid(first)) << first;
    EXPECT_EQ(info.type, "desktop");
    EXPECT_EQ(run.getDeviceInfo().id, first);
  }
  EXPECT_EQ(permissions(deviceIdFile()), 0600u);
  DesktopNativeHelper secondRun(settings(), velocity_, log_);
  EXPECT_EQ(secondRun.getDeviceInfo().id, first);
}

TEST_F(DesktopNativeHelperTest, ADamagedDeviceIdFileIsReplacedWithAFreshId) {
  std::filesystem::create_directories(deviceIdFile().parent_path());
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // load below.
  std::ofstream(deviceIdFile()) << "not-an-id\n";
  const std::string id = DeviceId::loadOrCreate(deviceIdFile());
  EXPECT_TRUE(DeviceId::isValid(id));
  // Getting the same id again shows that the replacement was written back to the file.
  EXPECT_EQ(DeviceId::loadOrCreate(deviceIdFile()), id);
  EXPECT_NE(DeviceId::generate(), DeviceId::generate());
}

TEST_F(DesktopNativeHelperTest, SettingsAreKeptPrivatelyAndReadBack) {
  DesktopNativeHelper native(settings(), velocity_, log_);
  EXPECT_EQ(native.readSettings(), "");
  native.writeSettings(R"({"mwUrl":"http://127.0.0.1:8750/json/api"})");
  EXPECT_EQ(native.readSettings(), R"({"mwUrl":"http://127.0.0.1:8750/json/api"})");
  EXPECT_EQ(permissions(settings()), 0600u);
}

TEST_F(DesktopNativeHelperTest, UnservedCallsLeaveSessionIdsOutOfTheLog) {
  DesktopNativeHelper native(settings(), velocity_, log_);
  native.playVideo("http://mw/json/api", "http://cdn/live.m3u8", "SECRET-SESSION", "42", 0, true);
  native.playTrailer("http://mw/json/api", "http://cdn/t.m3u8", "SECRET-SESSION", "7");
  native.playRadioFromUrl("9", "SECRET-SESSION", "http://mw/json/api", "http://radio");
  native.websocketConnect("ws://push/?session_id=SECRET-SESSION");
  EXPECT_EQ(log_.str().find("SECRET"), std::string::npos) << log_.str();
  // The video's id must appear, so the check above cannot pass merely because nothing was logged.
  EXPECT_NE(log_.str().find("42"), std::string::npos);
}

TEST_F(DesktopNativeHelperTest, ReportsTheTrackedVelocity) {
  DesktopNativeHelper native(settings(), velocity_, log_);
  // The movement is fed in after the helper is built, so the helper must consult the shared
  // tracker when asked.
  velocity_.start(0, 0, 0);
  velocity_.end(50, 0, -100);
  EXPECT_NEAR(native.getVelocity().y, -20, 1e-9);
}

}  // namespace
}  // namespace ostrel::host
