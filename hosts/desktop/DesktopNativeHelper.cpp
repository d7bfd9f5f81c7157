#include "hosts/desktop/DesktopNativeHelper.h"

#include <ostream>

#include "hosts/desktop/DeviceId.h"

namespace ostrel::host {

DesktopNativeHelper::DesktopNativeHelper(const std::filesystem::path& settingsFile, const VelocityTracker& velocity,
                                         std::ostream& log)
    : settings_(settingsFile),
      deviceIdFile_(settingsFile.parent_path() / kDeviceIdFileName),
      velocity_(velocity),
      log_(log) {}

DesktopNativeHelper::DesktopNativeHelper(const std::filesystem::path& settingsFile, const VelocityTracker& velocity,
                                         std::ostream& log, DesktopPlayer& player, WebsocketClient& push)
    : DesktopNativeHelper(settingsFile, velocity, log) {
  player_ = &player;
  push_ = &push;
}

std::string DesktopNativeHelper::readSettings() { return settings_.read(); }

void DesktopNativeHelper::writeSettings(std::string_view text) {
  if (settings_.write(text)) return;
  // The document stays in the client's memory; only the next run loses the change.
  note("the settings could not be saved: " + settings_.error());
}

DeviceInfo DesktopNativeHelper::getDeviceInfo() {
  if (deviceId_.empty()) deviceId_ = DeviceId::loadOrCreate(deviceIdFile_);
  return {deviceId_, kDeviceType};
}

// Addresses, sources and session ids are left out of these lines: a session id is a credential. The
// session id is not handed to the player either: the streams' addresses carry what they need.
void DesktopNativeHelper::websocketConnect(std::string_view url) {
  if (!push_) return note("the push channel is not available");
  push_->connect(url);
}

void DesktopNativeHelper::websocketClose() {
  if (push_) push_->close();
}

void DesktopNativeHelper::playVideo(std::string_view serverUrl, std::string_view source, std::string_view,
                                    std::string_view id, double offsetMs, bool shouldSwipe) {
  if (!player_) return note("video playback is not available (" + std::string(id) + ")");
  player_->playVideo(serverUrl, source, offsetMs, shouldSwipe);
}

void DesktopNativeHelper::setTrailerViewPosition(double x, double y, double width, double height) {
  if (player_) player_->setTrailerArea({x, y, width, height});
}

void DesktopNativeHelper::playTrailer(std::string_view serverUrl, std::string_view url, std::string_view,
                                      std::string_view id) {
  if (!player_) return note("trailer playback is not available (" + std::string(id) + ")");
  player_->playTrailer(serverUrl, url);
}

void DesktopNativeHelper::removeTrailerView() {
  if (player_) player_->removeTrailer();
}

void DesktopNativeHelper::playRadioFromUrl(std::string_view id, std::string_view, std::string_view serverUrl,
                                           std::string_view source) {
  if (!player_) return note("radio playback is not available (" + std::string(id) + ")");
  player_->playRadio(serverUrl, source);
}

void DesktopNativeHelper::stopRadio() {
  if (player_) player_->stopRadio();
}

// The PIN dialog is native on a phone; the desktop has none to close or to write into.
void DesktopNativeHelper::dismissNativeDialog(std::string_view) {}
void DesktopNativeHelper::displayDialogErrorText(std::string_view) {}

void DesktopNativeHelper::note(std::string_view what) { log_ << "ostrel: " << what << '\n'; }

}  // namespace ostrel::host
