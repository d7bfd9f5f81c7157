/*
 * Runs one of three probes in a real SDL window and prints a single JSON object, either the
 * figures or an error. Each probe opens a Window first and builds whatever draws on it afterwards,
 * so that the drawing side is torn down before the SDL renderer goes. The client probe leaves its
 * waiting to ClientRun::runFor, which turns the client's loop until a time runs out or a test on
 * the drawn list holds. Milliseconds since the process start come from the wall clock, while the
 * loop, its limits and the rest figures use the steady clock.
 */
#include "bench/StartupProbe.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iostream>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include <nlohmann/json.hpp>

#include "app/AppController.h"
#include "bench/BenchHost.h"
#include "client/Client.h"
#include "engine/DrawList.h"
#include "engine/Texture.h"
#include "features/guide/EPGController.h"
#include "hosts/common/CurlHttpClient.h"
#include "hosts/common/HeapTrimmer.h"
#include "hosts/common/ProcessClock.h"
#include "hosts/common/SdlRenderer.h"
#include "hosts/common/ThreadedImageDecoder.h"

namespace ostrel::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr double kHttpSliceSeconds = 0.010;
constexpr int kDecodeThreads = 2;
constexpr double kMenuLimitSeconds = 30;
constexpr double kGuideLimitSeconds = 30;
constexpr double kSettleSeconds = 2;
constexpr double kTapSeconds = 0.05;
constexpr double kTapPauseSeconds = 1.5;
constexpr int kGuideTaps = 3;
constexpr double kQuietSeconds = 1;
constexpr double kQuietLimitSeconds = 15;
constexpr const char* kGuideEntry = "TV-Guide";
constexpr const char* kFirstService = "Television";
constexpr host::Rgba8 kGround{0x0A, 0x0F, 0x1C};
constexpr int kQuadSide = 64;

class WallClock final : public ostrel::Clock {
public:
  [[nodiscard]] double now() const override {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  }
};

// Steady seconds from an arbitrary origin, so only differences and comparisons mean anything;
// ClientRun feeds the same scale to advanceTo and compares nextWakeup with it.
double monotonic() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

std::int64_t wallNs() { return host::ProcessClock::wallNs(); }

// Reads the resident size, which the kernel gives in kB: "VmRSS:   51200 kB" loses its first six
// characters, stod skips the blanks and stops at the unit, and the result is 50. Without such a
// line it is 0.
double residentMb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Owns the SDL window and renderer. Both pointers stay null until their step of open succeeds,
// which lets the destructor clean up after a failure half-way.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::string error;

  // As the desktop host opens it: GL ES 2 with vertical sync, premultiplied blending.
  bool open() {
    // The hints have to be set before the renderer is created, as SDL reads them then.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail();
    window =
        SDL_CreateWindow("Ostrel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, SDL_WINDOW_SHOWN);
    if (!window) return fail();
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) return fail();
    // The source factor is one because colours arrive already multiplied by their alpha:
    // half-covering white, 0x80 in each channel, over black gives 0x80, where ordinary blending
    // would halve it again. The mode set here covers fills and untextured geometry; a texture has
    // its own.
    const SDL_BlendMode premultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    SDL_SetRenderDrawBlendMode(renderer, premultiplied);
    return true;
  }
  // Copies SDL's message at once, since later SDL calls, SDL_Quit among them, can replace or clear
  // it.
  bool fail() {
    error = SDL_GetError();
    return false;
  }
  void clear() const {
    SDL_SetRenderDrawColor(renderer, kGround.r, kGround.g, kGround.b, kGround.a);
    SDL_RenderClear(renderer);
  }
  ~Window() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

void print(const nlohmann::json& line) { std::cout << line.dump() << std::endl; }

int emptyWindow(std::int64_t startedNs) {
  Window window;
  if (!window.open()) {
    print({{"error", window.error}});
    return 1;
  }
  window.clear();
  SDL_RenderPresent(window.renderer);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  // Taken after the present and the emptied event queue, so both are in the figure; 250,000,000 ns
  // give 250 ms.
  const double firstFrameMs = static_cast<double>(wallNs() - startedNs) / 1e6;
  print({{"probe", "empty"}, {"firstFrameMs", firstFrameMs}, {"residentMb", residentMb()}});
  return 0;
}

// Two quads, one with a small picture and one of plain colour, as one list with a batch each.
DrawList twoQuads(const Texture& picture) {
  DrawList list;
  // Appends four corners clockwise from the top left and two triangles that share the diagonal
  // from corner 0 to corner 2. For the second quad first is 4 and firstIndex 6, giving the indices
  // 4, 5, 6, 4, 6, 7.
  const auto quad = [&list](const Texture* texture, float left) {
    const auto first = static_cast<std::int32_t>(list.vertices.size());
    const float right = left + kQuadSide;
    list.vertices.push_back({left, 0, 255, 255, 255, 255, 0, 0});
    list.vertices.push_back({right, 0, 255, 255, 255, 255, 1, 0});
    list.vertices.push_back({right, kQuadSide, 255, 255, 255, 255, 1, 1});
    list.vertices.push_back({left, kQuadSide, 255, 255, 255, 255, 0, 1});
    const auto firstIndex = static_cast<std::uint32_t>(list.indices.size());
    list.indices.insert(list.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    list.batches.push_back({texture, firstIndex, 6});
  };
  quad(&picture, 0);
  quad(nullptr, 2 * kQuadSide);
  return list;
}

// The empty window that goes on to draw a few frames of two quads through the client's renderer, and
// gives freed heap back as the host does at rest: what a GL driver holds for drawing anything at all.
int drawingWindow() {
  Window window;
  if (!window.open()) {
    print({{"error", window.error}});
    return 1;
  }
  const Texture picture(kQuadSide, kQuadSide,
                        std::vector<std::uint8_t>(static_cast<std::size_t>(kQuadSide * kQuadSide) * 4, 0x80));
  const auto list = twoQuads(picture);
  host::SdlRenderer renderer(window.renderer);
  host::HeapTrimmer trimmer;
  for (int frame = 0; frame < host::HeapTrimmer::kBurstFrames; ++frame) {
    renderer.clear(kGround);
    renderer.draw(list);
    SDL_RenderPresent(window.renderer);
    trimmer.frameDrawn();
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  trimmer.idle(monotonic(), std::nullopt);
  print({{"probe", "drawing"}, {"residentMb", residentMb()}});
  // The textures have to be released while the SDL renderer in window still exists.
  renderer.forgetTextures();
  return 0;
}

// The client in a window, driven the way the desktop host drives it: advance, poll, draw when
// something changed, trim the heap once at rest after a burst of frames, and sleep until the next
// timer, reply or frame.
class ClientRun {
public:
  ClientRun(const ProbeOptions& options, Window& window)
      : window_(window),
        renderer_(window.renderer),
        images_(kDecodeThreads, [this] { http_.wakeUp(); }),
        services_(options.packageDir, options.settingsFile),
        host_(services_.host(clock_, http_, images_, {kWidth, kHeight}, options.server)) {
    client_ = std::make_unique<Client>(host_);
  }
  // The client goes first, while the clock, HTTP and decoder it was given still exist; then the
  // textures, while window_ still has its renderer.
  ~ClientRun() {
    client_.reset();
    renderer_.forgetTextures();
  }

  // Runs the loop for `seconds` or until `done` holds after a frame; whether it held.
  bool runFor(double seconds, const std::function<bool(const DrawList&)>& done = {}) {
    const double end = monotonic() + seconds;
    while (monotonic() < end) {
      // Timers, replies and decoded pictures are taken in before needsFrame is asked, so one frame
      // can show them all.
      client_->advanceTo(monotonic());
      http_.poll();
      images_.deliver();
      if (client_->needsFrame()) {
        renderer_.clear(kGround);
        const auto& list = client_->frame();
        renderer_.draw(list);
        SDL_RenderPresent(window_.renderer);
        lastFrame_ = monotonic();
        trimmer_.frameDrawn();
        // The test runs just after a drawn frame, so a still screen can use up the time without
        // being asked again.
        if (done && done(list)) return true;
      }
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
      }
      sleep();
    }
    return false;
  }

  // Keeps the finger down for 50 ms of running loop, so the client sees time pass between the two
  // touches. What the release sets off is run by the caller's next runFor.
  void tap(float x, float y) {
    client_->touch({TouchPhase::Down, 0, x, y, 1});
    runFor(kTapSeconds);
    client_->touch({TouchPhase::Up, 0, x, y, 1});
  }

  [[nodiscard]] Client& client() { return *client_; }
  [[nodiscard]] host::SdlRenderer& renderer() { return renderer_; }

private:
  // Sleeps until the nearest of 100 ms, the next timer and, with a frame due, a sixtieth of a
  // second after the last one. At 10.000 with a timer at 10.040 that is 40 ms; with a frame due as
  // well and the last one at 9.990 it is about 6.7 ms.
  void sleep() {
    const double now = monotonic();
    double until = now + 0.1;
    if (const auto next = client_->nextWakeup()) until = std::min(until, *next);
    if (client_->needsFrame()) until = std::min(until, lastFrame_ + kFrameSeconds);
    const double seconds = std::max(0.0, until - now);
    // Trimming waits until no frame, request or picture is pending, so it does not delay work in
    // hand.
    if (!client_->needsFrame() && http_.inFlight() == 0 && images_.outstanding() == 0) {
      trimmer_.idle(now, client_->nextWakeup());
    }
    if (http_.inFlight() > 0) {
      // A decoded picture ends the wait too.
      http_.wait(std::min(seconds, kHttpSliceSeconds));
    } else if (images_.outstanding() > 0) {
      images_.waitForResult(seconds);
    } else if (seconds > 0) {
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
  }

  Window& window_;
  host::SdlRenderer renderer_;
  WallClock clock_;
  // Declared before images_, whose callback calls http_.wakeUp: members are destroyed in reverse,
  // so the decoder is gone before the object it wakes.
  host::CurlHttpClient http_;
  host::ThreadedImageDecoder images_;
  BenchHost services_;
  Host host_;
  std::unique_ptr<Client> client_;
  host::HeapTrimmer trimmer_;  // as the desktop host trims
  double lastFrame_ = 0;
};

bool shows(const DrawList& list, std::string_view text) {
  return std::any_of(list.items.begin(), list.items.end(), [&](const DrawItem& item) { return item.text == text; });
}

// Centre of the first item with exactly this text: x 100, w 80, y 40, h 20 give (140, 50).
std::optional<std::pair<float, float>> centreOf(const DrawList& list, std::string_view text) {
  for (const auto& item : list.items) {
    if (item.text == text) return std::pair{item.x + item.w / 2, item.y + item.h / 2};
  }
  return std::nullopt;
}

bool guideOpened() {
  const auto controller = AppController::getController<EPGController>();
  return controller && controller->window();
}

// True once the grid has exactly `channels` bars and every row from firstIndex to lastIndex, both
// included, has at least one cell. Rows outside that span may still be empty.
bool guideShown(std::size_t channels) {
  const auto controller = AppController::getController<EPGController>();
  const auto window = controller ? controller->window() : nullptr;
  const auto grid = window ? window->gridWidget() : nullptr;
  if (!grid || grid->epgGridBars().size() != channels) return false;
  for (int position = grid->firstIndex; position <= grid->lastIndex; ++position) {
    if (grid->row(position)->cells().empty()) return false;
  }
  return true;
}

// CPU share and frames drawn over `seconds` of rest, once the screen has drawn nothing for a second.
nlohmann::json rest(ClientRun& run, double seconds) {
  // runFor returns true at the first frame drawn, which restarts the quiet second. The limit of 15
  // seconds lets a screen that keeps drawing be measured all the same.
  const double limit = monotonic() + kQuietLimitSeconds;
  double lastFrame = monotonic();
  while (monotonic() < limit && monotonic() - lastFrame < kQuietSeconds) {
    if (run.runFor(kQuietSeconds / 4, [](const DrawList&) { return true; })) lastFrame = monotonic();
  }
  const double cpu = cpuSeconds();
  const double wall = monotonic();
  const auto frames = run.client().stats().framesDrawn;
  run.runFor(seconds);
  // CPU time of the whole process over elapsed time: 0.1 s in 5 s give 2 percent, and busy threads
  // together can pass 100.
  const double share = (cpuSeconds() - cpu) / (monotonic() - wall);
  return {
      {"seconds", seconds}, {"cpuPercent", share * 100}, {"framesDrawn", run.client().stats().framesDrawn - frames}};
}

int clientWindow(const ProbeOptions& options, std::int64_t startedNs) {
  Window window;
  if (!window.open()) {
    print({{"error", window.error}});
    return 1;
  }
  const double windowMs = static_cast<double>(wallNs() - startedNs) / 1e6;
  ClientRun run(options, window);
  const double clientMs = static_cast<double>(wallNs() - startedNs) / 1e6;
  std::optional<std::pair<float, float>> guideEntry;
  double firstFrameMs = 0;
  int frames = 0;
  const bool menu = run.runFor(kMenuLimitSeconds, [&](const DrawList& list) {
    if (frames++ == 0) firstFrameMs = static_cast<double>(wallNs() - startedNs) / 1e6;
    // Both labels have to be in the same drawn list, so guideEntry has a value whenever menu is
    // true, and the taps below rely on that.
    guideEntry = centreOf(list, kGuideEntry);
    return guideEntry && shows(list, kFirstService);
  });
  const double menuMs = static_cast<double>(wallNs() - startedNs) / 1e6;
  if (!menu) {
    print({{"error", "the menu did not show"}});
    return 1;
  }
  const double menuMb = residentMb();
  const double menuTextureMb = static_cast<double>(run.client().stats().textureBytes) / kMegabyte;
  const auto menuRest = rest(run, options.restSeconds);

  // A tap on an entry of the row brings it to the middle; a tap on the entry there opens it.
  for (int taps = 0; taps < kGuideTaps && !guideOpened(); ++taps) {
    run.tap(guideEntry->first, guideEntry->second);
    // Returning false uses the whole pause and follows the entry as it moves, keeping the last
    // place seen if a frame lacks it.
    run.runFor(kTapPauseSeconds, [&](const DrawList& list) {
      if (const auto at = centreOf(list, kGuideEntry)) guideEntry = at;
      return false;
    });
  }
  if (!run.runFor(kGuideLimitSeconds, [&](const DrawList&) { return guideShown(options.channels); })) {
    print({{"error", "the guide did not show its programmes"}});
    return 1;
  }
  run.runFor(kSettleSeconds);
  const double guideMb = residentMb();
  const double guideTextureMb = static_cast<double>(run.client().stats().textureBytes) / kMegabyte;
  const auto guideRest = rest(run, options.restSeconds);
  print({{"probe", "client"},
         {"menuDrawnMs", menuMs},
         {"windowOpenMs", windowMs},
         {"clientMadeMs", clientMs},
         {"firstFrameMs", firstFrameMs},
         {"framesToMenu", frames},
         {"menuResidentMb", menuMb},
         {"guideResidentMb", guideMb},
         {"menuTextureMb", menuTextureMb},
         {"guideTextureMb", guideTextureMb},
         {"gpuTextures", run.renderer().textureCount()},
         {"uploads", run.renderer().uploads()},
         {"menuAtRest", menuRest},
         {"guideAtRest", guideRest}});
  return 0;
}

}  // namespace

int runStartupProbe(const ProbeOptions& options) {
  // value_or evaluates its argument even when the caller gave a time.
  const auto started = options.startedNs.value_or(host::ProcessClock::startedNs());
  switch (options.kind) {
    case ProbeKind::Empty:
      return emptyWindow(started);
    case ProbeKind::Drawing:
      return drawingWindow();
    case ProbeKind::Client:
      return clientWindow(options, started);
  }
  return 1;
}

}  // namespace ostrel::bench
