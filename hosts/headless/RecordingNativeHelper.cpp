/*
 * Answers the client's bridge calls by adding an entry to the shared call log and doing no device
 * work. Only settings and the drag velocity carry state between calls; the device identity is
 * constant. Addresses pass through redact and session ids become a fixed marker before they are
 * logged, while ids, numbers and dialog texts go in as given.
 */
#include "hosts/headless/RecordingNativeHelper.h"

#include <iostream>
#include <utility>

#include "hosts/common/CurlHttpClient.h"

namespace ostrel::host {
namespace {

// Addresses may carry the session id in their query.
std::string address(std::string_view url) { return CurlHttpClient::redact(url); }

}  // namespace

// A null settingsFile selects memory mode: reads then return the last text written, or an empty
// string before the first write.
RecordingNativeHelper::RecordingNativeHelper(CallLog& log, std::unique_ptr<SettingsFile> settingsFile)
    : log_(log), settingsFile_(std::move(settingsFile)) {}

// The settings text holds the stored session and the PIN, so only the call is recorded.
std::string RecordingNativeHelper::readSettings() {
  log_.add("readSettings");
  return settingsFile_ ? settingsFile_->read() : settings_;
}

void RecordingNativeHelper::writeSettings(std::string_view text) {
  log_.add("writeSettings");
  if (!settingsFile_) {
    settings_ = text;
    return;
  }
  // A failed save is reported on standard error only; the caller gets no result and the run goes
  // on.
  if (!settingsFile_->write(text)) std::cerr << "ostrel-drive: settings not saved: " << settingsFile_->error() << '\n';
}

DeviceInfo RecordingNativeHelper::getDeviceInfo() {
  log_.add("getDeviceInfo");
  return {std::string(kDeviceId), std::string(kDeviceType)};
}

void RecordingNativeHelper::websocketConnect(std::string_view url) { log_.add("websocketConnect", address(url)); }

void RecordingNativeHelper::websocketClose() { log_.add("websocketClose"); }

void RecordingNativeHelper::playVideo(std::string_view serverUrl, std::string_view source, std::string_view,
                                      std::string_view id, double offsetMs, bool shouldSwipe) {
  // The marker fills the session id's place, so the logged arguments keep the order and number of
  // the parameters.
  log_.add("playVideo", address(serverUrl), address(source), CallLog::kHidden, id, offsetMs, shouldSwipe);
}

void RecordingNativeHelper::setTrailerViewPosition(double x, double y, double width, double height) {
  log_.add("setTrailerViewPosition", x, y, width, height);
}

void RecordingNativeHelper::playTrailer(std::string_view serverUrl, std::string_view url, std::string_view,
                                        std::string_view id) {
  log_.add("playTrailer", address(serverUrl), address(url), CallLog::kHidden, id);
}

void RecordingNativeHelper::removeTrailerView() { log_.add("removeTrailerView"); }

// The session id comes second here, not third as in the video and trailer calls, so the unnamed
// parameter moves with it.
void RecordingNativeHelper::playRadioFromUrl(std::string_view id, std::string_view, std::string_view serverUrl,
                                             std::string_view source) {
  log_.add("playRadioFromUrl", id, CallLog::kHidden, address(serverUrl), address(source));
}

void RecordingNativeHelper::stopRadio() { log_.add("stopRadio"); }

// Reading does not reset the velocity: it stays the same until setVelocity changes it.
Velocity RecordingNativeHelper::getVelocity() {
  log_.add("getVelocity");
  return velocity_;
}

void RecordingNativeHelper::dismissNativeDialog(std::string_view name) { log_.add("dismissNativeDialog", name); }

void RecordingNativeHelper::displayDialogErrorText(std::string_view text) { log_.add("displayDialogErrorText", text); }

}  // namespace ostrel::host
