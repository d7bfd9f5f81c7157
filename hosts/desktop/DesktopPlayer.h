#pragma once
// The desktop's player: full-screen video, the trailer in its rectangle over the client's frame, and
// radio as sound alone, one at a time; a new play replaces whatever plays. It checks each source,
// loads the player library at the first play, reports to a PlayerListener, and takes the input
// of the full-screen video: a tap pauses and resumes, a swipe up hands the playback over where that
// was allowed, Escape or the stream's end closes it. While nothing plays, no player exists.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "hosts/desktop/MpvPlayer.h"
#include "hosts/desktop/PlayerGesture.h"
#include "hosts/desktop/PlayerListener.h"

namespace ostrel::host {

class DesktopPlayer {
public:
  enum class Kind { Video, Trailer, Radio };

  struct Area {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
  };

  static constexpr double kReportEverySeconds = 1;

  // `wake` is called from the player's threads when poll() has work; `log` gets one line per
  // failure, without addresses (they may carry tokens).
  DesktopPlayer(PlayerListener& listener, MpvPlayer::Wake wake, float screenHeight, std::ostream& log);
  ~DesktopPlayer();
  DesktopPlayer(const DesktopPlayer&) = delete;
  DesktopPlayer& operator=(const DesktopPlayer&) = delete;

  void playVideo(std::string_view serverUrl, std::string_view source, double offsetMs, bool mayHandOver);
  void setTrailerArea(const Area& area);
  void playTrailer(std::string_view serverUrl, std::string_view url);
  void removeTrailer();
  void playRadio(std::string_view serverUrl, std::string_view source);
  void stopRadio();

  // Input of the full-screen video.
  void touchDown(float x, float y);
  void touchUp(float x, float y);
  void escape();

  // Main thread: reads what the player did and reports it.
  void poll();

  [[nodiscard]] std::optional<Kind> playing() const { return playback_ ? std::optional(kind_) : std::nullopt; }
  [[nodiscard]] bool fullScreen() const { return playing() == Kind::Video; }
  [[nodiscard]] const Area& trailerArea() const { return trailerArea_; }
  // The playback that shows a picture, for the view that draws it; null while none does.
  [[nodiscard]] MpvPlayer* picture() const {
    return playback_ && playback_->showsPicture() ? playback_.get() : nullptr;
  }
  // True when the screen should be drawn again: a new picture, or a view that came, moved or went.
  [[nodiscard]] bool needsFrame() const { return changed_ || (picture() && picture()->frameDue()); }
  void frameDrawn() { changed_ = false; }

private:
  void play(Kind kind, std::string_view serverUrl, std::string_view source, double startSeconds);
  void stop();
  void fail(std::string_view why);
  void handle(const MpvPlayer::Event& event);
  void reportPosition(double seconds);

  PlayerListener& listener_;
  MpvPlayer::Wake wake_;
  float screenHeight_;
  std::ostream& log_;
  std::unique_ptr<MpvPlayer> playback_;
  Kind kind_ = Kind::Video;
  Area trailerArea_;
  PlayerGesture gesture_{0, false};
  std::optional<double> reportedSeconds_;
  bool changed_ = false;
  std::uint64_t generation_ = 0;  // counts the playbacks that ended
};

}  // namespace ostrel::host
