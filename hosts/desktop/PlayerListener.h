#pragma once
// What the desktop's player reports to the client while it plays.

namespace ostrel::host {

class PlayerListener {
public:
  virtual ~PlayerListener() = default;

  // The stream plays from its start offset.
  virtual void loadingFinished() = 0;
  // The stream was refused, or could not be opened or played.
  virtual void playbackFailed() = 0;
  // The full-screen video's position, about once a second and when it is closed.
  virtual void positionChanged(double milliseconds) = 0;
  // The user swiped the video over to the set-top box at this position.
  virtual void remotePlaybackRequested(double seconds) = 0;
};

}  // namespace ostrel::host
