#pragma once
// One playback in the player library: a core made for it alone, set up so that it opens network
// streams only (no configuration, scripts, helper downloaders or local files), plays on without a
// sound device, and, when it shows a picture, renders it into memory on the caller's thread. Its
// threads only raise a wake-up; what happened is read on the main thread with poll().

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/desktop/MpvLibrary.h"

namespace ostrel::host {

// A rendered picture: 4 bytes a pixel, blue, green, red and one unused byte.
struct VideoFrame {
  const std::uint8_t* pixels = nullptr;
  std::size_t stride = 0;
  int width = 0;
  int height = 0;
};

class MpvPlayer {
public:
  struct Settings {
    std::string url;  // an http(s) address, checked by the caller
    double startSeconds = 0;
    bool picture = true;  // false plays the sound alone
  };

  struct Event {
    enum class Kind { Loaded, Position, Ended, Failed };
    Kind kind;
    double seconds = 0;  // the position, for Position
  };

  // Called from the library's threads whenever poll() has something to read; must be quick and
  // thread-safe.
  using Wake = std::function<void()>;

  // Starts the playback; null with the reason in `error` when the core cannot be made.
  static std::unique_ptr<MpvPlayer> start(const MpvLibrary& library, const Settings& settings, Wake wake,
                                          std::string& error);
  ~MpvPlayer();
  MpvPlayer(const MpvPlayer&) = delete;
  MpvPlayer& operator=(const MpvPlayer&) = delete;

  // What happened since the last call, in order. Loaded comes once, when the picture and sound run
  // from the start offset; Ended or Failed once, last.
  [[nodiscard]] std::vector<Event> poll();
  // True when a newer picture waits to be rendered.
  [[nodiscard]] bool frameDue() const { return frameDue_; }
  // Renders the current picture at this size (letterboxed), into a buffer kept until the next call.
  [[nodiscard]] VideoFrame renderFrame(int width, int height);
  void togglePause();
  // The last position reported, in seconds.
  [[nodiscard]] std::optional<double> position() const { return position_; }
  [[nodiscard]] bool showsPicture() const { return render_ != nullptr; }

private:
  MpvPlayer(const MpvLibrary& library, Wake wake);
  bool setUp(const Settings& settings, std::string& error);
  void translate(const mpv_event& event, std::vector<Event>& into);
  void finish(bool failed, std::vector<Event>& into);
  static void wakeFromLibrary(void* self);
  static void renderUpdateFromLibrary(void* self);

  struct FreeBuffer {
    void operator()(std::uint8_t* buffer) const;
  };

  const MpvLibrary& library_;
  Wake wake_;
  mpv_handle* core_ = nullptr;
  mpv_render_context* render_ = nullptr;
  std::atomic<bool> renderUpdated_ = false;
  bool frameDue_ = false;
  bool loaded_ = false;
  bool finished_ = false;
  std::optional<double> position_;
  std::unique_ptr<std::uint8_t, FreeBuffer> buffer_;
  VideoFrame frame_;
};

}  // namespace ostrel::host
