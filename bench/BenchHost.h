#pragma once
// The host services that the bench's clients share: the package, the fonts, and an Android keyboard
// and native helper that record their calls and keep the settings in a file. Each client brings its
// own clock, network and picture decoder, which `host` wires in with the screen.

#include <filesystem>
#include <string>

#include "hosts/common/FreeTypeRasterizer.h"
#include "hosts/common/PackageFolder.h"
#include "hosts/headless/CallLog.h"
#include "hosts/headless/RecordingKeyboard.h"
#include "hosts/headless/RecordingNativeHelper.h"
#include "platform/Host.h"

namespace ostrel::bench {

struct BenchScreen {
  int width = 1280;
  int height = 800;
  double dpi = 160;
};

class BenchHost {
public:
  BenchHost(const std::filesystem::path& packageDir, const std::filesystem::path& settingsFile);
  BenchHost(const BenchHost&) = delete;
  BenchHost& operator=(const BenchHost&) = delete;

  // The host as the client is made with; it refers to this object and to the services given.
  [[nodiscard]] Host host(Clock& clock, HttpClient& http, ImageDecoder& images, BenchScreen screen,
                          std::string defaultServer);

  [[nodiscard]] host::RecordingNativeHelper& native() { return native_; }

private:
  host::FreeTypeRasterizer fonts_;
  host::PackageFolder package_;
  host::CallLog calls_;
  host::RecordingKeyboard keyboard_;
  host::RecordingNativeHelper native_;
};

}  // namespace ostrel::bench
