#include "hosts/desktop/DesktopPlayer.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "LoopbackServer.h"
#include "WaitFor.h"

namespace ostrel::host {
namespace {

using testing::LoopbackServer;
using testing::WaitFor;

constexpr float kScreenHeight = 800;

struct Recorder : PlayerListener {
  void loadingFinished() override { ++loaded; }
  void playbackFailed() override { ++failed; }
  void positionChanged(double milliseconds) override { positions.push_back(milliseconds); }
  void remotePlaybackRequested(double seconds) override { handedOver.push_back(seconds); }

  int loaded = 0;
  int failed = 0;
  std::vector<double> positions;
  std::vector<double> handedOver;
};

// A four-second clip of moving picture and tone in one-second pieces, served over loopback; made
// once for all the tests here.
class DesktopPlayerTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    folder_ = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                        ("ostrel-player-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*folder_ / "clip");
    const std::string make =
        "ffmpeg -loglevel error -y -f lavfi -i testsrc2=size=160x120:rate=24 -f lavfi -i sine=frequency=440 -t 4 "
        "-c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 24 -c:a aac -shortest -f hls -hls_time 1 "
        "-hls_playlist_type vod -hls_segment_filename '" +
        (*folder_ / "clip" / "part%02d.ts").string() + "' '" + (*folder_ / "clip" / "index.m3u8").string() + "'";
    made_ = std::system(make.c_str()) == 0;
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*folder_);
    delete folder_;
  }

  void SetUp() override {
    std::string error;
    if (!MpvLibrary::load(error)) GTEST_SKIP() << "no player library here: " << error;
    ASSERT_TRUE(made_) << "ffmpeg could not make the clip";
    server_ = std::make_unique<LoopbackServer>(*folder_);
    api_ = server_->http() + "/json/api";
  }

  bool pollUntil(const std::function<bool()>& condition) {
    return wait_.until([&] {
      player_.poll();
      return condition();
    });
  }

  static inline std::filesystem::path* folder_ = nullptr;
  static inline bool made_ = false;
  std::unique_ptr<LoopbackServer> server_;
  std::string api_;
  WaitFor wait_;
  Recorder recorder_;
  std::ostringstream log_;
  DesktopPlayer player_{recorder_, wait_.waker(), kScreenHeight, log_};
};

TEST_F(DesktopPlayerTest, PlaysAServerPathFromItsOffsetReportingLoadingAndPositionsUntilItsEnd) {
  player_.playVideo(api_, "/clip/index.m3u8", 2000, false);
  ASSERT_TRUE(player_.fullScreen());
  ASSERT_TRUE(pollUntil([&] { return recorder_.loaded == 1; })) << log_.str();

  ASSERT_TRUE(pollUntil([&] { return player_.picture() && player_.picture()->frameDue(); }));
  const VideoFrame frame = player_.picture()->renderFrame(64, 48);
  ASSERT_TRUE(frame.pixels);
  EXPECT_GE(frame.stride, 64u * 4);
  const auto* end = frame.pixels + frame.stride * 48;
  EXPECT_TRUE(std::any_of(frame.pixels, end, [](std::uint8_t byte) { return byte > 0x20; })) << "a black picture";

  ASSERT_TRUE(pollUntil([&] { return !player_.playing(); })) << "the end of the stream closes the video";
  EXPECT_EQ(recorder_.failed, 0) << log_.str();
  EXPECT_EQ(recorder_.loaded, 1);
  ASSERT_FALSE(recorder_.positions.empty());
  EXPECT_GE(recorder_.positions.front(), 1900);
  for (std::size_t i = 1; i < recorder_.positions.size(); ++i) {
    EXPECT_GE(recorder_.positions[i] - recorder_.positions[i - 1], 1000) << "about once a second";
  }
  EXPECT_LE(recorder_.positions.size(), 3u);
}

TEST_F(DesktopPlayerTest, ASwipeUpHandsOverWhereAllowedAndEscapeCloses) {
  player_.playVideo(api_, "/clip/index.m3u8", 0, true);
  ASSERT_TRUE(pollUntil([&] { return recorder_.loaded == 1; })) << log_.str();
  player_.touchDown(400, 700);
  player_.touchUp(400, 300);
  EXPECT_FALSE(player_.playing());
  ASSERT_EQ(recorder_.handedOver.size(), 1u);
  ASSERT_FALSE(recorder_.positions.empty());
  EXPECT_DOUBLE_EQ(recorder_.positions.back(), std::round(recorder_.handedOver[0] * 1000));

  player_.playVideo(api_, "/clip/index.m3u8", 0, false);
  ASSERT_TRUE(pollUntil([&] { return recorder_.loaded == 2; })) << log_.str();
  player_.touchDown(400, 700);
  player_.touchUp(400, 300);
  EXPECT_TRUE(player_.fullScreen()) << "no set-top box takes it";
  const std::size_t reported = recorder_.positions.size();
  player_.escape();
  EXPECT_FALSE(player_.playing());
  EXPECT_EQ(recorder_.positions.size(), reported + 1) << "the position it was left at";
  EXPECT_EQ(recorder_.handedOver.size(), 1u);
  EXPECT_EQ(recorder_.failed, 0);
}

TEST_F(DesktopPlayerTest, ARefusedOrMissingStreamIsReportedAsAFailure) {
  player_.playVideo(api_, "file:///etc/hostname", 0, false);
  EXPECT_EQ(recorder_.failed, 1);
  EXPECT_FALSE(player_.playing());

  player_.playVideo(api_, "/clip/none.m3u8", 0, false);
  ASSERT_TRUE(pollUntil([&] { return recorder_.failed == 2; }));
  EXPECT_FALSE(player_.playing());
  EXPECT_EQ(recorder_.loaded, 0);
  EXPECT_EQ(log_.str().find("none.m3u8"), std::string::npos) << "addresses stay out of the log";
}

TEST_F(DesktopPlayerTest, OnePlaysAtATimeAndEachStopsOnlyItsOwnKind) {
  player_.setTrailerArea({100, 200, 320, 180});
  player_.playTrailer(api_, server_->http() + "/clip/index.m3u8");
  ASSERT_TRUE(pollUntil([&] { return recorder_.loaded == 1; })) << log_.str();
  EXPECT_EQ(player_.playing(), DesktopPlayer::Kind::Trailer);
  EXPECT_TRUE(player_.picture());
  EXPECT_FALSE(player_.fullScreen()) << "the client keeps its input";

  player_.playRadio(api_, "/clip/index.m3u8");
  ASSERT_TRUE(pollUntil([&] { return recorder_.loaded == 2; })) << log_.str();
  EXPECT_EQ(player_.playing(), DesktopPlayer::Kind::Radio);
  EXPECT_FALSE(player_.picture()) << "radio is sound alone";
  player_.removeTrailer();
  EXPECT_EQ(player_.playing(), DesktopPlayer::Kind::Radio);
  player_.stopRadio();
  EXPECT_FALSE(player_.playing());
  EXPECT_TRUE(recorder_.positions.empty()) << "only the video's position belongs to the product";
  EXPECT_EQ(recorder_.failed, 0);
}

}  // namespace
}  // namespace ostrel::host
