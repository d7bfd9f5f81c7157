#pragma once
// The host bridge of the desktop program: the settings document in a private file, a device id made
// once and kept beside it, the velocity of the last drag, and the player and push channel handed to
// it. Without a player or a push channel their calls are noted on stderr and nothing happens; the
// desktop has no native PIN dialog.

#include <filesystem>
#include <iosfwd>
#include <string>

#include "hosts/common/SettingsFile.h"
#include "hosts/desktop/DesktopPlayer.h"
#include "hosts/desktop/VelocityTracker.h"
#include "hosts/desktop/WebsocketClient.h"
#include "platform/NativeHelper.h"

namespace ostrel::host {

class DesktopNativeHelper : public NativeHelper {
public:
  static constexpr const char* kDeviceType = "desktop";
  static constexpr const char* kDeviceIdFileName = "device-id";

  // `log` receives one line per call that the desktop cannot serve yet.
  DesktopNativeHelper(const std::filesystem::path& settingsFile, const VelocityTracker& velocity, std::ostream& log);
  // With the parts that play and that keep the push channel; both stay the caller's.
  DesktopNativeHelper(const std::filesystem::path& settingsFile, const VelocityTracker& velocity, std::ostream& log,
                      DesktopPlayer& player, WebsocketClient& push);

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

  [[nodiscard]] Velocity getVelocity() override { return velocity_.velocity(); }

  void dismissNativeDialog(std::string_view name) override;
  void displayDialogErrorText(std::string_view text) override;

private:
  void note(std::string_view what);

  host::SettingsFile settings_;
  std::filesystem::path deviceIdFile_;
  std::string deviceId_;  // read or made at the first request
  const VelocityTracker& velocity_;
  std::ostream& log_;
  DesktopPlayer* player_ = nullptr;
  WebsocketClient* push_ = nullptr;
};

}  // namespace ostrel::host
