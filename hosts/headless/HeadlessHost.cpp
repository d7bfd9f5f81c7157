/*
 * Builds the headless host's parts and wires them into the Host that the client receives. The
 * first constructor supplies curl as the transport and hands over to the second, which does the
 * work. The Host holds plain pointers to this object's members, so it is usable only while this
 * object lives and stays in place.
 */
#include "hosts/headless/HeadlessHost.h"

#include <algorithm>
#include <chrono>

namespace ostrel::host {
namespace {

double realNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::unique_ptr<SettingsFile> settingsFileOf(const HeadlessOptions& options) {
  if (!options.settingsFile) return nullptr;
  return std::make_unique<SettingsFile>(*options.settingsFile);
}

}  // namespace

HeadlessHost::HeadlessHost(const HeadlessOptions& options)
    : HeadlessHost(options, std::make_unique<CurlHttpClient>()) {}

HeadlessHost::HeadlessHost(const HeadlessOptions& options, std::unique_ptr<PolledHttpClient> http)
    : clock_(options.now.value_or(realNow())),
      http_(std::move(http)),
      package_(options.packageDir),
      keyboard_(calls_, RecordingKeyboard::reportsOf(options.os), std::min(options.screenWidth, options.screenHeight)),
      native_(calls_, settingsFileOf(options)) {
  host_.environment.osBrand = options.os;
  host_.environment.horizontalResolution = options.screenWidth;
  host_.environment.verticalResolution = options.screenHeight;
  host_.environment.dpi = options.dpi;
  host_.clock = &clock_;
  host_.http = http_.get();
  host_.images = &images_;
  host_.fonts = &fonts_;
  host_.package = &package_;
  host_.keyboard = &keyboard_;
  host_.native = &native_;
  host_.defaultServer = options.server;
}

int HeadlessHost::screenWidth() const {
  // The environment keeps the sides as given, and only these getters turn them: 800x1280 reads as
  // 1280 wide and 800 high.
  return std::max(host_.environment.horizontalResolution, host_.environment.verticalResolution);
}

int HeadlessHost::screenHeight() const {
  return std::min(host_.environment.horizontalResolution, host_.environment.verticalResolution);
}

}  // namespace ostrel::host
