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

// Addresses, sources and session ids are left out of these lines: a session id is a credential.
void DesktopNativeHelper::websocketConnect(std::string_view) { note("the push channel is not available yet"); }
void DesktopNativeHelper::websocketClose() {}

void DesktopNativeHelper::playVideo(std::string_view, std::string_view, std::string_view, std::string_view id, double,
                                    bool) {
  note("video playback is not available yet (" + std::string(id) + ")");
}

void DesktopNativeHelper::setTrailerViewPosition(double, double, double, double) {}

void DesktopNativeHelper::playTrailer(std::string_view, std::string_view, std::string_view, std::string_view id) {
  note("trailer playback is not available yet (" + std::string(id) + ")");
}

void DesktopNativeHelper::removeTrailerView() {}

void DesktopNativeHelper::playRadioFromUrl(std::string_view id, std::string_view, std::string_view, std::string_view) {
  note("radio playback is not available yet (" + std::string(id) + ")");
}

void DesktopNativeHelper::stopRadio() {}

// The PIN dialog is native on a phone; the desktop has none to close or to write into.
void DesktopNativeHelper::dismissNativeDialog(std::string_view) {}
void DesktopNativeHelper::displayDialogErrorText(std::string_view) {}

void DesktopNativeHelper::note(std::string_view what) { log_ << "ostrel: " << what << '\n'; }

}  // namespace ostrel::host
