#include "hosts/headless/RecordingNativeHelper.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "hosts/headless/RecordingKeyboard.h"

namespace ostrel::host {
namespace {

TEST(RecordingNativeHelper, RecordsCallsWithoutSecrets) {
  CallLog log;
  RecordingNativeHelper native(log, nullptr);
  native.writeSettings(R"({"storedSession":"s3cret"})");
  native.playVideo("http://mw/json/api?session_id=s3cret", "live/1", "s3cret", "42", 1500, true);
  native.websocketConnect("ws://push/?session_id=s3cret");
  native.dismissNativeDialog("pin_verify");
  const auto calls = log.take();
  // The secret went in through the settings, two addresses and a session argument; searching the
  // whole dump covers them all at once.
  EXPECT_EQ(calls.dump().find("s3cret"), std::string::npos) << calls.dump();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], nlohmann::json::array({"writeSettings"}));
  // Entry 0 is the name and the arguments follow in order, so the stream "live/1", passed second,
  // is at index 2.
  EXPECT_EQ(calls[1][0], "playVideo");
  EXPECT_EQ(calls[1][2], "live/1");
  EXPECT_EQ(calls[1][4], "42");
  EXPECT_EQ(calls[1][5], 1500);
  EXPECT_EQ(calls[1][6], true);
  EXPECT_EQ(calls[3], nlohmann::json::array({"dismissNativeDialog", "pin_verify"}));
  EXPECT_EQ(log.take().size(), 0u);
}

TEST(RecordingNativeHelper, KeepsSettingsInMemoryOrInTheFile) {
  CallLog log;
  // Without a SettingsFile the helper keeps the settings in memory.
  RecordingNativeHelper memory(log, nullptr);
  EXPECT_EQ(memory.readSettings(), "");
  memory.writeSettings(R"({"mwUrl":"x"})");
  EXPECT_EQ(memory.readSettings(), R"({"mwUrl":"x"})");

  const auto dir =
      std::filesystem::path(testing::TempDir()) / ("ostrel-headless-settings-" + std::to_string(::getpid()));
  // The folder does not exist when the settings are written, so writing has to create it.
  std::filesystem::remove_all(dir);
  const auto file = dir / "settings.json";
  // Each helper is a temporary that is gone after its statement, so the text read back by the
  // second can only have come from the file.
  RecordingNativeHelper(log, std::make_unique<SettingsFile>(file)).writeSettings(R"({"mwUrl":"y"})");
  EXPECT_EQ(RecordingNativeHelper(log, std::make_unique<SettingsFile>(file)).readSettings(), R"({"mwUrl":"y"})");
  std::filesystem::remove_all(dir);
}

TEST(RecordingNativeHelper, ReportsFixedDeviceAndTheGivenVelocity) {
  CallLog log;
  RecordingNativeHelper native(log, nullptr);
  EXPECT_EQ(native.getDeviceInfo().id, "headless-0001");
  EXPECT_EQ(native.getDeviceInfo().type, "headless");
  native.setVelocity({-300, 12});
  EXPECT_EQ(native.getVelocity().x, -300);
  EXPECT_EQ(native.getVelocity().y, 12);
}

TEST(RecordingKeyboard, ReportsKeyPressesAsTheBrandDoes) {
  CallLog log;
  RecordingKeyboard android(log, RecordingKeyboard::Reports::WholeText, 640);
  RecordingKeyboard iOS(log, RecordingKeyboard::Reports::Edit, 640);
  // Both start from "pa". After "s" and "é" the whole-text keyboard reports "pasé", the edit one
  // just "é", though its own text is "pasé" too.
  for (auto* keyboard : {&android, &iOS}) keyboard->show("pa", "text");
  EXPECT_EQ(android.press("s"), "pas");
  EXPECT_EQ(android.press("é"), "pasé");
  EXPECT_EQ(iOS.press("s"), "s");
  EXPECT_EQ(iOS.press("é"), "é");
  EXPECT_EQ(iOS.text(), "pasé");
}

TEST(RecordingKeyboard, KeepsItsTextWithoutRecordingItButRecordsItsInputType) {
  CallLog log;
  RecordingKeyboard keyboard(log, RecordingKeyboard::Reports::WholeText, 640);
  EXPECT_FALSE(keyboard.visible());
  keyboard.show("pass", "number");
  (void)keyboard.press("w");
  (void)keyboard.press("é");
  // Erasing takes off a whole character: "é" is two bytes in UTF-8, and "passwé" must become
  // "passw".
  keyboard.eraseLast();
  EXPECT_EQ(keyboard.text(), "passw");
  keyboard.setText("pa");
  keyboard.hide();
  EXPECT_FALSE(keyboard.visible());
  EXPECT_EQ(keyboard.text(), "pa");
  // Key presses and erasing leave no entry, and setText leaves its name without the text. The
  // input type is recorded, but not the text shown with it.
  EXPECT_EQ(log.take().dump(), R"([["showKeyboard","number"],["setKeyboardText"],["hideKeyboard"]])");
}

}  // namespace
}  // namespace ostrel::host
