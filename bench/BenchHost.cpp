/*
 * Gathers the shared host services and a client's own clock, network and decoder into one Host,
 * which presents itself as an Android device with the given screen. The Host holds plain pointers
 * and owns none of them, so this object and the services passed in must outlive its use.
 */
#include "bench/BenchHost.h"

#include <memory>
#include <utility>

#include "hosts/common/SettingsFile.h"

namespace ostrel::bench {

// The keyboard and the native helper record into the same log, which is declared before them and
// so exists first.
BenchHost::BenchHost(const std::filesystem::path& packageDir, const std::filesystem::path& settingsFile)
    : package_(packageDir),
      keyboard_(calls_, host::RecordingKeyboard::reportsOf("Android")),
      native_(calls_, std::make_unique<host::SettingsFile>(settingsFile)) {}

Host BenchHost::host(Clock& clock, HttpClient& http, ImageDecoder& images, BenchScreen screen,
                     std::string defaultServer) {
  Host host;
  host.environment.osBrand = "Android";
  host.environment.horizontalResolution = screen.width;
  host.environment.verticalResolution = screen.height;
  host.environment.dpi = screen.dpi;
  host.clock = &clock;
  host.http = &http;
  host.images = &images;
  host.fonts = &fonts_;
  host.package = &package_;
  host.keyboard = &keyboard_;
  host.native = &native_;
  host.defaultServer = std::move(defaultServer);
  return host;
}

}  // namespace ostrel::bench
