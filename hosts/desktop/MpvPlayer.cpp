/*
 * Runs one stream per object: start configures a core, attaches a software renderer if a picture
 * is wanted, and queues the stream. The library's threads only set a flag and call the wake
 * function; poll then fetches the events on the caller's side and translates them into position,
 * loaded and one final ended or failed. renderFrame draws into a buffer that the object owns and
 * reuses. The destructor also cleans up after a start that failed halfway.
 */
#include "hosts/desktop/MpvPlayer.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <utility>

namespace ostrel::host {

namespace {

// Sent along with the observation and checked in translate, so that another property's change is
// not taken for the position.
constexpr std::uint64_t kTimePosition = 1;  // reply id of the observed position
constexpr std::size_t kBytesPerPixel = 4;
constexpr std::size_t kRowAlignment = 64;  // the software renderer's fast path wants 64-byte rows
constexpr const char* kPixelFormat = "bgr0";

// Streams inside a playlist are opened through these alone, so a playlist from the network cannot
// point the player at a local file or another program.
constexpr const char* kProtocols = "protocol_whitelist=[http,https,tcp,tls,crypto]";

struct Option {
  const char* name;
  const char* value;
};

// Nothing from the user's own player set-up takes part, nothing is fetched by helper programs and
// nothing beside the stream is opened.
constexpr Option kLockedDown[] = {
    {"config", "no"},
    {"load-scripts", "no"},
    {"ytdl", "no"},
    {"osc", "no"},
    {"load-stats-overlay", "no"},
    {"load-osd-console", "no"},
    {"load-auto-profiles", "no"},
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"terminal", "no"},
    {"sub-auto", "no"},
    {"audio-file-auto", "no"},
    {"cover-art-auto", "no"},
    {"autoload-files", "no"},
    // The library's own demuxers would read plain playlists, whose entries may be local files.
    {"demuxer", "lavf"},
    {"demuxer-lavf-o", kProtocols},
    {"stream-lavf-o", kProtocols},
    {"network-timeout", "15"},
    {"user-agent", "Ostrel"},
    {"hwdec", "no"},
    {"audio-fallback-to-null", "yes"},
};

constexpr Option kPicture[] = {
    {"vo", "libmpv"},
    // Rendering returns at once instead of waiting for the picture's display time, which would hold
    // the main loop.
    {"video-timing-offset", "0"},
};

// With vid off, a video track or cover picture in the stream is not decoded.
constexpr Option kSoundOnly[] = {{"vid", "no"}, {"vo", "null"}};

// Whatever sound device there is. Without a sound server or card the player goes silent at once,
// rather than have the sound library complain on the console at every stream.
const char* soundOutputs() {
  namespace fs = std::filesystem;
  // The overload with an error code is used so that an unreadable directory counts as no server
  // instead of throwing.
  std::error_code error;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const bool server = std::getenv("PULSE_SERVER") || (runtime && fs::exists(fs::path(runtime) / "pulse/native", error));
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  // The kernel's list exists even without a card and then says so in its first line, so opening
  // the file proves nothing.
  const bool card = std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
  return server || card ? "pulse,alsa" : "null";
}

// Unlike printf, to_chars ignores the locale, so the option gets a point and never a comma. The
// shortest exact form of a double fits well within 32 characters.
std::string decimal(double value) {
  char text[32];
  const auto result = std::to_chars(std::begin(text), std::end(text), value);
  return std::string(text, result.ptr);
}

// Rounds a row up to the alignment: 100 pixels are 400 bytes and become 448, while 1920 pixels are
// 7680 bytes and stay so.
std::size_t alignedRow(int width) {
  const std::size_t bytes = static_cast<std::size_t>(width) * kBytesPerPixel;
  return (bytes + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
}

}  // namespace

void MpvPlayer::FreeBuffer::operator()(std::uint8_t* buffer) const { std::free(buffer); }

MpvPlayer::MpvPlayer(const MpvLibrary& library, Wake wake) : library_(library), wake_(std::move(wake)) {}

std::unique_ptr<MpvPlayer> MpvPlayer::start(const MpvLibrary& library, const Settings& settings, Wake wake,
                                            std::string& error) {
  // Owned from the start, so that returning null below destroys whatever setUp had already made.
  std::unique_ptr<MpvPlayer> player(new MpvPlayer(library, std::move(wake)));
  if (!player->setUp(settings, error)) return nullptr;
  return player;
}

// The order matters: options before initialize, the render context and observers before the stream
// is loaded.
bool MpvPlayer::setUp(const Settings& settings, std::string& error) {
  core_ = library_.create();
  if (!core_) {
    error = "the player could not be made";
    return false;
  }
  // Stops at the first refused option, since playing on without one of the restrictions would lift
  // it unnoticed.
  const auto set = [&](const Option& option) {
    const int result = library_.setOptionString(core_, option.name, option.value);
    if (result < 0) error = std::string("player option ") + option.name + ": " + library_.errorString(result);
    return result >= 0;
  };
  for (const auto& option : kLockedDown) {
    if (!set(option)) return false;
  }
  if (!set({"ao", soundOutputs()})) return false;
  const std::span<const Option> output = settings.picture ? std::span<const Option>(kPicture) : kSoundOnly;
  for (const auto& option : output) {
    if (!set(option)) return false;
  }
  // Zero or less leaves the option unset, and the stream starts where the player would start it.
  if (settings.startSeconds > 0) {
    const std::string start = decimal(settings.startSeconds);
    if (!set({"start", start.c_str()})) return false;
  }
  if (const int result = library_.initialize(core_); result < 0) {
    error = std::string("the player did not start: ") + library_.errorString(result);
    return false;
  }
  // The libmpv output needs its render context by the time the video opens, so it is made before
  // loadfile.
  if (settings.picture) {
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (const int result = library_.renderCreate(&render_, core_, params); result < 0) {
      error = std::string("the player cannot render: ") + library_.errorString(result);
      return false;
    }
    // The library keeps this raw pointer; the object lives on the heap and does not move until the
    // destructor detaches it.
    library_.renderSetUpdateCallback(render_, &MpvPlayer::renderUpdateFromLibrary, this);
  }
  library_.observeProperty(core_, kTimePosition, "time-pos", MPV_FORMAT_DOUBLE);
  library_.setWakeupCallback(core_, &MpvPlayer::wakeFromLibrary, this);
  const char* load[] = {"loadfile", settings.url.c_str(), nullptr};
  // Success means only that the command was accepted. An address that cannot be opened shows up
  // later as an end-of-file event.
  if (const int result = library_.command(core_, load); result < 0) {
    error = std::string("the stream was not taken: ") + library_.errorString(result);
    return false;
  }
  return true;
}

MpvPlayer::~MpvPlayer() {
  // The render context must go before its core.
  if (render_) {
    // Detached first, so that the library no longer calls into an object that is being destroyed.
    library_.renderSetUpdateCallback(render_, nullptr, nullptr);
    library_.renderFree(render_);
  }
  if (core_) {
    library_.setWakeupCallback(core_, nullptr, nullptr);
    library_.terminateDestroy(core_);
  }
}

void MpvPlayer::wakeFromLibrary(void* self) { static_cast<MpvPlayer*>(self)->wake_(); }

// Runs on a library thread, where calling the player's interface is forbidden. The flag is set
// before the wake, so the poll that follows finds it.
void MpvPlayer::renderUpdateFromLibrary(void* self) {
  auto* player = static_cast<MpvPlayer*>(self);
  player->renderUpdated_ = true;
  player->wake_();
}

std::vector<MpvPlayer::Event> MpvPlayer::poll() {
  std::vector<Event> events;
  // Cleared before the query, so an update that arrives meanwhile sets the flag again and is seen
  // by the next poll.
  if (render_ && renderUpdated_.exchange(false)) {
    if (library_.renderUpdate(render_) & MPV_RENDER_UPDATE_FRAME) frameDue_ = true;
  }
  // One wake-up may stand for several events, so the queue is emptied; the zero timeout keeps this
  // from blocking. An event's data lasts only until the next waitEvent, hence the translation
  // inside the loop.
  for (;;) {
    const mpv_event* event = library_.waitEvent(core_, 0);
    if (!event || event->event_id == MPV_EVENT_NONE) break;
    translate(*event, events);
  }
  return events;
}

void MpvPlayer::translate(const mpv_event& event, std::vector<Event>& into) {
  // After the final event nothing more is reported: a shutdown that follows an end of file adds no
  // second one.
  if (finished_) return;
  switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
      const auto* property = static_cast<const mpv_event_property*>(event.data);
      // While no position is known the change comes with format none and without data to read.
      if (event.reply_userdata != kTimePosition || property->format != MPV_FORMAT_DOUBLE) return;
      position_ = *static_cast<const double*>(property->data);
      into.push_back({Event::Kind::Position, *position_});
      return;
    }
    case MPV_EVENT_PLAYBACK_RESTART:
      // The library sends this after each seek too; only the first means that the stream has
      // loaded.
      if (loaded_) return;
      loaded_ = true;
      into.push_back({Event::Kind::Loaded});
      return;
    case MPV_EVENT_END_FILE: {
      // An error is a failure even midway; any other reason after loading is a normal end.
      const auto* end = static_cast<const mpv_event_end_file*>(event.data);
      // A stream that ends before it ever played never was one.
      finish(end->reason == MPV_END_FILE_REASON_ERROR || !loaded_, into);
      return;
    }
    case MPV_EVENT_SHUTDOWN:
      finish(!loaded_, into);
      return;
    default:
      return;
  }
}

void MpvPlayer::finish(bool failed, std::vector<Event>& into) {
  finished_ = true;
  into.push_back({failed ? Event::Kind::Failed : Event::Kind::Ended});
}

// The returned frame points into the object's buffer: the next call draws over it, and a change of
// size frees it.
VideoFrame MpvPlayer::renderFrame(int width, int height) {
  if (!render_ || width <= 0 || height <= 0) return {};
  if (width != frame_.width || height != frame_.height) {
    const std::size_t stride = alignedRow(width);
    // aligned_alloc wants a size that is a multiple of the alignment, which the rounded stride
    // ensures for any height.
    buffer_.reset(static_cast<std::uint8_t*>(std::aligned_alloc(kRowAlignment, stride * height)));
    frame_ = {buffer_.get(), stride, width, height};
  }
  int size[2] = {width, height};
  std::size_t stride = frame_.stride;
  mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                               {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>(kPixelFormat)},
                               {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                               {MPV_RENDER_PARAM_SW_POINTER, buffer_.get()},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  library_.render(render_, params);
  frameDue_ = false;
  return frame_;
}

void MpvPlayer::togglePause() {
  const char* cycle[] = {"cycle", "pause", nullptr};
  library_.command(core_, cycle);
}

}  // namespace ostrel::host
