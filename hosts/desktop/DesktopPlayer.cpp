/*
 * Keeps at most one playback, a video, a trailer or radio, and reports its loading, position and
 * failure to the listener. Starting any kind replaces the one that runs; poll() then turns the
 * player's events into reports. The listener may start or stop a playback from inside a report, so
 * stop() advances a generation count by which poll() notices that its remaining events are stale.
 */
#include "hosts/desktop/DesktopPlayer.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "hosts/desktop/MediaSource.h"

namespace ostrel::host {

namespace {

constexpr double kMsPerSecond = 1000;

}  // namespace

DesktopPlayer::DesktopPlayer(PlayerListener& listener, MpvPlayer::Wake wake, float screenHeight, std::ostream& log)
    : listener_(listener), wake_(std::move(wake)), screenHeight_(screenHeight), log_(log) {}

DesktopPlayer::~DesktopPlayer() = default;

void DesktopPlayer::playVideo(std::string_view serverUrl, std::string_view source, double offsetMs, bool mayHandOver) {
  gesture_ = PlayerGesture(screenHeight_, mayHandOver);
  // A negative offset starts at the beginning; 90500 ms becomes 90.5 s.
  play(Kind::Video, serverUrl, source, std::max(0.0, offsetMs) / kMsPerSecond);
}

void DesktopPlayer::setTrailerArea(const Area& area) {
  trailerArea_ = area;
  // The area is kept even when no trailer plays, so it can be set before one starts.
  if (playing() == Kind::Trailer) changed_ = true;
}

void DesktopPlayer::playTrailer(std::string_view serverUrl, std::string_view url) {
  play(Kind::Trailer, serverUrl, url, 0);
}

void DesktopPlayer::removeTrailer() {
  // A late removal must not stop a video or radio that has replaced the trailer.
  if (playing() == Kind::Trailer) stop();
}

void DesktopPlayer::playRadio(std::string_view serverUrl, std::string_view source) {
  play(Kind::Radio, serverUrl, source, 0);
}

void DesktopPlayer::stopRadio() {
  if (playing() == Kind::Radio) stop();
}

void DesktopPlayer::play(Kind kind, std::string_view serverUrl, std::string_view source, double startSeconds) {
  const auto url = MediaSource::resolve(serverUrl, source);
  if (!url) {
    fail("a source that is no network stream was refused");
    return;
  }
  std::string error;
  const MpvLibrary* library = MpvLibrary::load(error);
  if (!library) {
    fail("the player library cannot be loaded: " + error);
    return;
  }
  // Only now does the old playback end: a refused source or a missing library leaves it running,
  // while a failed start below does not.
  stop();
  playback_ = MpvPlayer::start(*library, {*url, startSeconds, kind != Kind::Radio}, wake_, error);
  if (!playback_) {
    fail(error);
    return;
  }
  kind_ = kind;
  // Cleared so that the new video's first position is reported whatever the last one had reached.
  reportedSeconds_.reset();
  changed_ = true;
}

void DesktopPlayer::stop() {
  if (!playback_) return;
  playback_.reset();
  ++generation_;
  changed_ = true;
}

void DesktopPlayer::fail(std::string_view why) {
  log_ << "ostrel: playback failed: " << why << '\n';
  listener_.playbackFailed();
}

void DesktopPlayer::poll() {
  if (!playback_) return;
  const std::uint64_t polled = generation_;
  for (const auto& event : playback_->poll()) {
    // A report may have started or stopped a playback; the rest belonged to the old one.
    if (generation_ != polled) return;
    handle(event);
  }
}

void DesktopPlayer::handle(const MpvPlayer::Event& event) {
  using Kind_ = MpvPlayer::Event::Kind;
  switch (event.kind) {
    case Kind_::Loaded:
      listener_.loadingFinished();
      return;
    case Kind_::Position:
      if (kind_ != Kind::Video) return;
      // The distance counts in both directions, so a jump back is reported as well as progress.
      if (reportedSeconds_ && std::abs(event.seconds - *reportedSeconds_) < kReportEverySeconds) return;
      reportPosition(event.seconds);
      return;
    case Kind_::Ended:
      stop();
      return;
    case Kind_::Failed:
      // Stopping comes before the report, so that a playback the listener starts in answer is not
      // the one stopped.
      stop();
      fail("the stream could not be played");
      return;
  }
}

void DesktopPlayer::reportPosition(double seconds) {
  reportedSeconds_ = seconds;
  // Whole milliseconds: 12.3456 s is reported as 12346.
  listener_.positionChanged(std::round(seconds * kMsPerSecond));
}

void DesktopPlayer::touchDown(float x, float y) {
  if (fullScreen()) gesture_.down(x, y);
}

void DesktopPlayer::touchUp(float x, float y) {
  if (!fullScreen()) return;
  switch (gesture_.up(x, y)) {
    case PlayerAction::None:
      return;
    case PlayerAction::TogglePause:
      playback_->togglePause();
      return;
    case PlayerAction::HandOver: {
      // Read before stop() destroys the playback; an unknown position hands over from 0.
      const double seconds = playback_->position().value_or(0);
      reportPosition(seconds);
      stop();
      listener_.remotePlaybackRequested(seconds);
      return;
    }
  }
}

// Unlike a hand-over, this leaves an unknown position unreported instead of sending 0.
void DesktopPlayer::escape() {
  if (!fullScreen()) return;
  // The position the user left at is the one a later "continue" starts from.
  if (const auto seconds = playback_->position()) reportPosition(*seconds);
  stop();
}

}  // namespace ostrel::host
