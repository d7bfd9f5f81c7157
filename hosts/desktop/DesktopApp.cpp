#include "hosts/desktop/DesktopApp.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <iostream>
#include <thread>

#include "client/Client.h"
#include "hosts/common/CurlHttpClient.h"
#include "hosts/common/FreeTypeRasterizer.h"
#include "hosts/common/HeapTrimmer.h"
#include "hosts/common/PackageFolder.h"
#include "hosts/common/ProcessClock.h"
#include "hosts/common/SdlRenderer.h"
#include "hosts/common/ThreadedImageDecoder.h"
#include "hosts/desktop/ClientInput.h"
#include "hosts/desktop/ClientReports.h"
#include "hosts/desktop/DesktopKeyboard.h"
#include "hosts/desktop/DesktopNativeHelper.h"
#include "hosts/desktop/DesktopPlayer.h"
#include "hosts/desktop/FramePacing.h"
#include "hosts/desktop/InputTranslator.h"
#include "hosts/desktop/LoopWaker.h"
#include "hosts/desktop/PlayerInput.h"
#include "hosts/desktop/StartupReport.h"
#include "hosts/desktop/SystemClock.h"
#include "hosts/desktop/VelocityTracker.h"
#include "hosts/desktop/VideoView.h"
#include "hosts/desktop/WebsocketClient.h"

namespace ostrel::host {

namespace {

// The client's own data as the guide's memory sweep weighs it: the heap in use, which leaves out
// the mapped code and the graphics driver's buffers that the resident size would count.
std::size_t heapInUseKb() { return ::mallinfo2().uordblks / 1024; }

constexpr double kHttpSliceSeconds = 0.010;      // how long curl may hold the loop while SDL input waits
constexpr double kHandOverSliceSeconds = 0.002;  // how long the open window may wait for the client
constexpr double kMsPerSecond = 1000;
constexpr int kDecodeThreads = 2;
constexpr host::Rgba8 kGround{0x0A, 0x0F, 0x1C};  // the screen's ground colour

double monotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

// The premultiplied blend the draw list needs; a renderer that cannot do it draws fringes.
bool blendsPremultiplied(SDL_Renderer* renderer) {
  const SDL_BlendMode premultiplied =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  return SDL_SetRenderDrawBlendMode(renderer, premultiplied) == 0;
}

// Raises the flag however the scope is left, so that a thread waiting for it always ends.
struct RaisedOnExit {
  std::atomic<bool>& flag;
  ~RaisedOnExit() { flag = true; }
};

}  // namespace

struct DesktopApp::Parts {
  std::unique_ptr<SDL_Window, WindowDeleter> window;
  std::unique_ptr<SDL_Renderer, RendererDeleter> sdlRenderer;
  std::unique_ptr<host::SdlRenderer> renderer;
  SystemClock clock;
  host::CurlHttpClient http;
  std::unique_ptr<host::ThreadedImageDecoder> images;
  host::FreeTypeRasterizer fonts;
  std::unique_ptr<host::PackageFolder> package;
  std::unique_ptr<DesktopKeyboard> keyboard;
  VelocityTracker velocity;
  std::unique_ptr<LoopWaker> waker;
  ClientReports reports;
  std::unique_ptr<WebsocketClient> push;
  std::unique_ptr<DesktopPlayer> player;
  std::unique_ptr<VideoView> video;
  std::unique_ptr<PlayerInput> playerInput;
  std::unique_ptr<DesktopNativeHelper> native;
  Host host;
  std::unique_ptr<Client> client;
  std::unique_ptr<ClientInput> input;
  std::unique_ptr<InputTranslator> translator;
  std::unique_ptr<StartupReport> startup;
  HeapTrimmer trimmer;
  double lastFrame = -FramePacing::kFrameSeconds;
  bool running = true;
};

DesktopApp::DesktopApp(const DesktopOptions& options) : options_(options) {}

DesktopApp::~DesktopApp() {
  if (!parts_) return;
  // The client lets go of its textures before the renderer that mirrors them goes.
  parts_->translator.reset();
  parts_->input.reset();
  parts_->client.reset();
  parts_->reports.attach(nullptr);
  // The decoder, the player and the push channel stop their threads before the window and renderer go.
  parts_->images.reset();
  parts_->playerInput.reset();
  parts_->video.reset();
  parts_->player.reset();
  parts_->push.reset();
  if (parts_->renderer) parts_->renderer->forgetTextures();
  parts_->renderer.reset();
  parts_.reset();
  SDL_Quit();
}

bool DesktopApp::open() {
  std::error_code missing;
  if (!std::filesystem::is_directory(options_.packageDir, missing)) {
    error_ = "no package folder at " + options_.packageDir.string() + " (see --package)";
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  // Touches arrive as finger events; their mouse copies are not wanted, and neither are the
  // touch copies of mouse clicks.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("cannot open a display: ") + SDL_GetError();
    return false;
  }
  // Without a windowing system SDL falls back to drivers that draw nowhere; a window nobody sees is
  // an error unless the caller asked for such a driver by name.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error_ = "cannot open a display (is DISPLAY or WAYLAND_DISPLAY set?)";
    SDL_Quit();
    return false;
  }
  // SDL starts text input with the video; typing belongs to the client only while it shows its keyboard.
  SDL_StopTextInput();
  parts_ = std::make_unique<Parts>();
  auto& p = *parts_;
  if (options_.reportStartup) p.startup = std::make_unique<StartupReport>(std::cout);
  p.waker = std::make_unique<LoopWaker>();
  // The software GL driver takes most of the start to make the renderer. Meanwhile the client is
  // made on a thread of its own and kept going there, so that its first requests are answered by
  // the first frame; the window never sees that thread, and from the hand-over on the client is used
  // from this thread only.
  std::atomic<bool> windowOpen = false;
  std::int64_t clientMadeNs = 0;
  auto clientMade = std::async(std::launch::async, [&] {
    makeClient();
    clientMadeNs = ProcessClock::wallNs();
    keepClientGoingUntil(windowOpen);
  });
  bool opened = false;
  {
    const RaisedOnExit handOver{windowOpen};
    opened = openWindow();
  }
  clientMade.get();
  if (!opened) return false;
  if (p.startup) p.startup->note("clientMade", clientMadeNs);

  const auto window = windowSizeOf(options_.environment);
  p.video = std::make_unique<VideoView>(p.sdlRenderer.get());
  p.playerInput = std::make_unique<PlayerInput>(*p.player, window);
  p.reports.attach(p.client.get());
  p.input = std::make_unique<ClientInput>(*p.client);
  p.translator = std::make_unique<InputTranslator>(*p.input, p.velocity, *p.keyboard, window);
  return true;
}

bool DesktopApp::openWindow() {
  auto& p = *parts_;
  // The client draws in landscape, whichever way round the screen was given.
  const auto window = windowSizeOf(options_.environment);
  p.window.reset(SDL_CreateWindow("Ostrel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window.width, window.height,
                                  SDL_WINDOW_SHOWN));
  if (!p.window) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  p.sdlRenderer.reset(SDL_CreateRenderer(p.window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (p.sdlRenderer && !blendsPremultiplied(p.sdlRenderer.get())) p.sdlRenderer.reset();
  if (!p.sdlRenderer) {
    // Whatever SDL offers, as long as it blends premultiplied colour.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    p.sdlRenderer.reset(SDL_CreateRenderer(p.window.get(), -1, SDL_RENDERER_PRESENTVSYNC));
    if (p.sdlRenderer && !blendsPremultiplied(p.sdlRenderer.get())) p.sdlRenderer.reset();
  }
  if (!p.sdlRenderer) {
    error_ = std::string("no renderer that blends premultiplied colour: ") + SDL_GetError();
    return false;
  }
  p.renderer = std::make_unique<host::SdlRenderer>(p.sdlRenderer.get());
  if (p.startup) p.startup->note("windowOpen", ProcessClock::wallNs());
  return true;
}

void DesktopApp::makeClient() {
  auto& p = *parts_;
  const Environment& screen = options_.environment;
  p.package = std::make_unique<host::PackageFolder>(options_.packageDir);
  const auto wake = [waker = p.waker.get()] { waker->wake(); };
  p.push = std::make_unique<WebsocketClient>(wake);
  // A decoded picture also ends a wait for the network.
  p.images = std::make_unique<host::ThreadedImageDecoder>(kDecodeThreads, [wake, http = &p.http] {
    wake();
    http->wakeUp();
  });
  p.player =
      std::make_unique<DesktopPlayer>(p.reports, wake, static_cast<float>(windowSizeOf(screen).height), std::cerr);
  p.native = std::make_unique<DesktopNativeHelper>(options_.settingsFile, p.velocity, std::cerr, *p.player, *p.push);

  p.host.environment = screen;
  p.host.clock = &p.clock;
  p.host.http = &p.http;
  p.host.images = p.images.get();
  p.host.fonts = &p.fonts;
  p.host.package = p.package.get();
  p.keyboard = std::make_unique<DesktopKeyboard>(DesktopKeyboard::reportsOf(screen.osBrand));
  p.host.keyboard = p.keyboard.get();
  p.host.native = p.native.get();
  p.host.defaultServer = options_.server.value_or("");
  p.host.memoryInUseKb = heapInUseKb;
  p.client = std::make_unique<Client>(p.host);
}

void DesktopApp::keepClientGoingUntil(const std::atomic<bool>& windowOpen) {
  auto& p = *parts_;
  while (!windowOpen) {
    p.client->advanceTo(monotonicSeconds());
    p.http.poll();
    p.images->deliver();
    if (p.http.inFlight() > 0) {
      p.http.wait(kHandOverSliceSeconds);
    } else {
      std::this_thread::sleep_for(std::chrono::duration<double>(kHandOverSliceSeconds));
    }
  }
}

int DesktopApp::run() {
  auto& p = *parts_;
  // The full-screen video covers the client's frame; the trailer lies over it in its own area.
  const auto drawPicture = [&] {
    p.player->frameDrawn();
    MpvPlayer* picture = p.player->picture();
    if (!picture) return p.video->release();
    SDL_Rect area{};
    if (p.player->fullScreen()) {
      SDL_GetRendererOutputSize(p.sdlRenderer.get(), &area.w, &area.h);
    } else {
      const auto& trailer = p.player->trailerArea();
      area = {static_cast<int>(std::lround(trailer.x)), static_cast<int>(std::lround(trailer.y)),
              static_cast<int>(std::lround(trailer.width)), static_cast<int>(std::lround(trailer.height))};
    }
    p.video->draw(*picture, area);
  };
  const auto needsFrame = [&] { return p.client->needsFrame() || p.player->needsFrame(); };
  const auto draw = [&] {
    p.renderer->clear(kGround);
    p.renderer->draw(p.client->frame());
    drawPicture();
    SDL_RenderPresent(p.sdlRenderer.get());
    p.lastFrame = monotonicSeconds();
    p.trimmer.frameDrawn();
    if (p.startup) p.startup->framePresented();
  };
  const auto handle = [&](const SDL_Event& event) {
    if (event.type == SDL_QUIT) p.running = false;
    // A window that was covered shows the last frame again.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
    if (event.type == p.waker->eventType()) return;  // the loop looks at the player, channel and decoder anyway
    if (p.player->fullScreen()) {
      p.playerInput->handle(event);
    } else {
      p.translator->handle(event);
    }
  };

  while (p.running) {
    p.client->advanceTo(monotonicSeconds());
    p.http.poll();
    p.waker->woken();
    p.images->deliver();
    p.player->poll();
    p.push->deliver(p.reports);
    if (needsFrame()) draw();

    const double now = monotonicSeconds();
    const double sleep = FramePacing::sleepSeconds(now, p.lastFrame, p.client->nextWakeup(), needsFrame());
    if (!needsFrame() && p.http.inFlight() == 0 && p.images->outstanding() == 0) {
      p.trimmer.idle(now, p.client->nextWakeup());
    }
    SDL_Event event;
    if (p.http.inFlight() > 0) {
      // Replies and input both wake the loop: curl waits in short slices between looks at SDL.
      if (SDL_PollEvent(&event)) {
        handle(event);
      } else {
        p.http.wait(std::min(sleep, kHttpSliceSeconds));
      }
    } else if (SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(sleep * kMsPerSecond)))) {
      handle(event);
    }
    while (p.running && SDL_PollEvent(&event)) handle(event);
  }
  return 0;
}

}  // namespace ostrel::host
