/*
 * Sends text commands to a Driver over a HeadlessHost and checks the JSON answers, the state of
 * the input and a written picture. Every test gets a new host and driver, whose clock starts at a
 * fixed time and moves when a command advances it. A command gives one JSON object on one line,
 * which lets run() answer a stream line by line; a blank line gives no answer.
 */
#include "hosts/headless/HeadlessHost.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "hosts/common/SdlImageDecoder.h"
#include "hosts/headless/Driver.h"
#include "ui/input/InputMgr.h"

namespace ostrel::host {
namespace {

using Json = nlohmann::json;

constexpr double kFixedNow = 1700000000;  // 2023-11-14 22:13:20 UTC

HeadlessOptions testOptions() {
  HeadlessOptions options;
  options.packageDir = OSTREL_PACKAGE_DIR;
  // Nothing listens on the discard port, so any request fails at once.
  options.server = "http://127.0.0.1:9/json/api";
  options.now = kFixedNow;
  return options;
}

class DriverTest : public testing::Test {
protected:
  // Parses without exceptions: text that is not JSON gives a discarded value, which fails the
  // object check and prints the line with its answer.
  Json answer(std::string_view line) {
    const auto text = driver.execute(line);
    auto json = Json::parse(text, nullptr, false);
    EXPECT_TRUE(json.is_object()) << line << " -> " << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);
    return json;
  }

  // Must come before driver, which is built from it and has to be destroyed first.
  HeadlessHost host{testOptions()};
  Driver driver{host};
};

TEST_F(DriverTest, AnswersEveryCommand) {
  struct Case {
    std::string_view line;
    bool ok;
    std::vector<std::string_view> keys;
  };
  // The cases share one driver and run in this order: `move` and `lift` need the finger that
  // `press` puts down, and a new gesture is refused until it is lifted.
  const Case cases[] = {
      {"wait 0.5", true, {"now"}},
      {"step 0.25", true, {"now"}},
      {"tap 640 400", true, {}},
      {"hold 5 790", true, {}},
      {"drag 100 700 400 700 -800 0", true, {}},
      {"press 100 700", true, {}},
      {"move 400 700", true, {}},
      {"lift", true, {}},
      {"back", true, {"consumed"}},
      {"call noSuchEntryPoint []", false, {"error"}},
      {"view", true, {"items"}},
      {"host", true, {"calls"}},
      {"stats", true, {"widgets", "timers", "animations", "requests", "textureBytes", "framesDrawn", "drawCalls"}},
      {"jump", false, {"error"}},
      {"tap 1", false, {"error"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto json = answer(c.line);
    // The default is the opposite of what is expected, so an answer without "ok" fails either way.
    EXPECT_EQ(json.value("ok", !c.ok), c.ok);
    for (const auto key : c.keys) EXPECT_TRUE(json.contains(key)) << key;
  }
  EXPECT_TRUE(driver.execute("   ").empty());
}

TEST_F(DriverTest, TimeMovesOnlyByWholeFrames) {
  EXPECT_DOUBLE_EQ(answer("step 1")["now"].get<double>(), kFixedNow + 1);
  // 0.01 s is closer to one frame than to none or two.
  EXPECT_DOUBLE_EQ(answer("step 0.01")["now"].get<double>(), kFixedNow + 1 + 1.0 / 60);
  // One second is 60 frames; 0.01 s is 0.6 of a frame and rounds to one, which makes 61.
  EXPECT_EQ(host.clock().frames(), 61);
}

TEST_F(DriverTest, StartUpAsksTheHostForTheDevice) {
  const auto calls = answer("host")["calls"];
  EXPECT_NE(std::find(calls.begin(), calls.end(), Json::array({"getDeviceInfo"})), calls.end()) << calls.dump();
  // Reading the calls also empties the log, so asking again at once gives an empty array.
  EXPECT_EQ(answer("host")["calls"], Json::array());
}

TEST_F(DriverTest, ViewShowsTheBackground) {
  answer("wait 1");
  const auto items = answer("view")["items"];
  ASSERT_FALSE(items.empty());
  // The first item is the ground, which has to cover the whole default screen.
  const auto& ground = items[0];
  EXPECT_EQ(ground.value("image", ""), "img/tablet/backgrounds/background.png") << items.dump();
  EXPECT_EQ(ground["w"], 1280);
  EXPECT_EQ(ground["h"], 800);
}

TEST_F(DriverTest, ShotWritesAPictureOfTheBackground) {
  // Named after the process, since other test runs may share the temporary folder.
  const auto file =
      std::filesystem::path(testing::TempDir()) / ("ostrel-drive-shot-" + std::to_string(::getpid()) + ".png");
  // Removes any leftover, so that the picture read below is the one this test wrote.
  std::filesystem::remove(file);
  answer("wait 1");
  answer("call loadingFinished []");  // the start-up overlay dims the screen until then
  answer("step 0.1");
  const auto json = answer("shot " + file.string());
  ASSERT_TRUE(json["ok"]) << json.dump();

  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto image = SdlImageDecoder().decode(bytes);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 1280);
  EXPECT_EQ(image->height, 800);
  // Low on the right the ground glows blue; a bare clear colour would not.
  const auto pixel = [&](int x, int y) { return &image->pixels[(static_cast<std::size_t>(y) * 1280 + x) * 4]; };
  // A pixel takes four bytes and rows are 1280 pixels wide, so (1120, 790) starts at byte (790 *
  // 1280 + 1120) * 4 = 4049280; index 2 is its blue. The dark corner checked next rules out a
  // picture that is blue all over.
  EXPECT_GT(pixel(1120, 790)[2], 0x50);
  EXPECT_LT(pixel(5, 5)[2], 0x30);
  std::filesystem::remove(file);
}

TEST_F(DriverTest, RunAnswersEachLineAndStopsAtTheEnd) {
  std::istringstream in("step 0.1\n\nnope\nstats\n");
  std::ostringstream out;
  driver.run(in, out);
  std::istringstream lines(out.str());
  std::vector<Json> answers;
  for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
  // Four lines go in and three answers come out, as the blank one is skipped. The unknown command
  // gets an error but does not end the run, since `stats` is still answered.
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_TRUE(answers[0]["ok"]);
  EXPECT_EQ(answers[1]["error"], "unknown command: nope");
  EXPECT_TRUE(answers[2]["ok"]);
}

TEST_F(DriverTest, AFingerPressedStaysDownUntilLifted) {
  const auto* input = InputMgr::current();
  ASSERT_TRUE(input);
  for (const auto line : {"move 1 2", "lift"}) EXPECT_EQ(answer(line)["error"], "no finger is down") << line;

  ASSERT_TRUE(answer("press 100 700")["ok"]);
  ASSERT_TRUE(answer("move 400 700")["ok"]);
  answer("step 1");
  // A simulated second has passed without a lift, and the finger is still down.
  EXPECT_TRUE(input->touching());
  // Another gesture would put a second finger down over the first.
  for (const auto line : {"press 1 2", "tap 1 2", "hold 1 2", "drag 1 2 3 4"})
    EXPECT_EQ(answer(line)["error"], "a finger is down; lift it first") << line;
  // The refused gestures must not have lifted the first finger either.
  EXPECT_TRUE(input->touching());

  ASSERT_TRUE(answer("lift")["ok"]);
  EXPECT_FALSE(input->touching());
  EXPECT_EQ(answer("lift")["error"], "no finger is down");
  // A tap is accepted again, so the lift cleared the driver's own note of the finger as well.
  EXPECT_TRUE(answer("tap 1 2")["ok"]);
}

// No text field has opened the keyboard in this test, so each command must be refused with an
// error.
TEST_F(DriverTest, KeyboardCommandsNeedTheKeyboard) {
  for (const auto line : {"type abc", "erase 1", "done"}) {
    SCOPED_TRACE(line);
    const auto json = answer(line);
    EXPECT_FALSE(json["ok"]);
    EXPECT_EQ(json["error"], "the keyboard is not shown");
  }
}

}  // namespace
}  // namespace ostrel::host
