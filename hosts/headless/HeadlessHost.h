#pragma once
// Everything the client needs from a host, without a window: the stepped clock, real HTTP, real image
// decoding and glyphs, the package folder, and a keyboard and bridge that record what they are asked.

#include <memory>

#include "hosts/common/CurlHttpClient.h"
#include "hosts/common/FreeTypeRasterizer.h"
#include "hosts/common/PackageFolder.h"
#include "hosts/common/SdlImageDecoder.h"
#include "hosts/headless/CallLog.h"
#include "hosts/headless/HeadlessOptions.h"
#include "hosts/headless/RecordingKeyboard.h"
#include "hosts/headless/RecordingNativeHelper.h"
#include "hosts/headless/SteppedClock.h"
#include "platform/Host.h"

namespace ostrel::host {

class HeadlessHost {
public:
  explicit HeadlessHost(const HeadlessOptions& options);
  // The same host on another transport than the network, such as an operator in this process.
  HeadlessHost(const HeadlessOptions& options, std::unique_ptr<PolledHttpClient> http);
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  // Lives as long as this object; hand it to the client.
  [[nodiscard]] Host& host() { return host_; }

  [[nodiscard]] SteppedClock& clock() { return clock_; }
  [[nodiscard]] PolledHttpClient& http() { return *http_; }
  [[nodiscard]] RecordingKeyboard& keyboard() { return keyboard_; }
  [[nodiscard]] RecordingNativeHelper& native() { return native_; }
  [[nodiscard]] CallLog& calls() { return calls_; }
  // The screen as the client lays it out: landscape, the longer side across.
  [[nodiscard]] int screenWidth() const;
  [[nodiscard]] int screenHeight() const;

private:
  CallLog calls_;
  SteppedClock clock_;
  std::unique_ptr<PolledHttpClient> http_;
  SdlImageDecoder images_;
  FreeTypeRasterizer fonts_;
  PackageFolder package_;
  RecordingKeyboard keyboard_;
  RecordingNativeHelper native_;
  Host host_;
};

}  // namespace ostrel::host
