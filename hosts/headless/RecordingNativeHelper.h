#pragma once
// The host bridge without a device: players, the websocket and the PIN dialog are only recorded,
// settings live in memory or in a settings file, and the drag velocity is the one the driver was told.

#include <memory>
#include <string>
#include <string_view>

#include "hosts/common/SettingsFile.h"
#include "hosts/headless/CallLog.h"
#include "platform/NativeHelper.h"

namespace ostrel::host {

class RecordingNativeHelper final : public NativeHelper {
public:
  static constexpr std::string_view kDeviceId = "headless-0001";
  static constexpr std::string_view kDeviceType = "headless";

  // Without a settings file the document is kept in memory for the length of the run.
  RecordingNativeHelper(CallLog& log, std::unique_ptr<SettingsFile> settingsFile);

  [[nodiscard]] std::string readSettings() override;
  void writeSettings(std::string_view text) override;
  [[nodiscard]] DeviceInfo getDeviceInfo() override;
  void websocketConnect(std::string_view url) override;
  void websocketClose() override;
  void playVideo(std::string_view serverUrl, std::string_view source, std::string_view sessionId, std::string_view id,
                 double offsetMs, bool shouldSwipe) override;
  void setTrailerViewPosition(double x, double y, double width, double height) override;
  void playTrailer(std::string_view serverUrl, std::string_view url, std::string_view sessionId,
                   std::string_view id) override;
  void removeTrailerView() override;
  void playRadioFromUrl(std::string_view id, std::string_view sessionId, std::string_view serverUrl,
                        std::string_view source) override;
  void stopRadio() override;
  [[nodiscard]] Velocity getVelocity() override;
  void dismissNativeDialog(std::string_view name) override;
  void displayDialogErrorText(std::string_view text) override;

  void setVelocity(Velocity velocity) { velocity_ = velocity; }

private:
  CallLog& log_;
  std::unique_ptr<SettingsFile> settingsFile_;
  std::string settings_;
  Velocity velocity_;
};

}  // namespace ostrel::host
