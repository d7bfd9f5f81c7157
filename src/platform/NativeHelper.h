#pragma once
// The bridge into the host application: players, settings storage, the push channel's websocket,
// the native PIN dialog and device facts. Every call runs on the main thread; what the host reports
// back arrives through the client's entry points.

#include <string>
#include <string_view>

namespace ostrel {

struct DeviceInfo {
  std::string id;
  std::string type;
};

struct Velocity {
  double x = 0;
  double y = 0;
};

class NativeHelper {
public:
  virtual ~NativeHelper() = default;

  // The stored settings document as text; empty when there is none.
  [[nodiscard]] virtual std::string readSettings() = 0;
  // Replaces the stored document; kept where only this application can read it.
  virtual void writeSettings(std::string_view text) = 0;

  [[nodiscard]] virtual DeviceInfo getDeviceInfo() = 0;

  virtual void websocketConnect(std::string_view url) = 0;
  virtual void websocketClose() = 0;

  // Full-screen playback from `offsetMs`; `shouldSwipe` allows handing it to the set-top box.
  virtual void playVideo(std::string_view serverUrl, std::string_view source, std::string_view sessionId,
                         std::string_view id, double offsetMs, bool shouldSwipe) = 0;
  virtual void setTrailerViewPosition(double x, double y, double width, double height) = 0;
  virtual void playTrailer(std::string_view serverUrl, std::string_view url, std::string_view sessionId,
                           std::string_view id) = 0;
  virtual void removeTrailerView() = 0;
  virtual void playRadioFromUrl(std::string_view id, std::string_view sessionId, std::string_view serverUrl,
                                std::string_view source) = 0;
  virtual void stopRadio() = 0;

  // Velocity of the last drag, screen axes; callers scale it into a fling distance in pixels.
  [[nodiscard]] virtual Velocity getVelocity() = 0;

  virtual void dismissNativeDialog(std::string_view name) = 0;
  virtual void displayDialogErrorText(std::string_view text) = 0;
};

}  // namespace ostrel
