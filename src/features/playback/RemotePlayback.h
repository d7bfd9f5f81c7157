#pragma once
// What playback asks of the remote control: whether a set-top box could take the playback over,
// and telling the middleware that this device's remote control is idle while it plays itself.

namespace ostrel {

class RemotePlayback {
public:
  virtual ~RemotePlayback() = default;
  // True while the last device list held a set-top box.
  [[nodiscard]] virtual bool isRemotePlaybackAvailable() const = 0;
  // The middleware's remote-control state becomes "inactive"; the reply is not read.
  virtual void resetState() = 0;
};

}  // namespace ostrel
