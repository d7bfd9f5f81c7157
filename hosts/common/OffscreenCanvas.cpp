/*
 * Draws a DrawList into an SDL texture behind a hidden window and reads the pixels back, as an
 * Image or on into a PNG file. savePng() goes through render(), and render() through start(),
 * which builds the SDL objects once and keeps them in Gpu for later pictures. Failures leave their
 * reason in error_.
 */
#include "hosts/common/OffscreenCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "hosts/common/SdlRenderer.h"

namespace ostrel::host {
namespace {

// The software renderer cannot blend premultiplied colour; GLES 2 runs without a display.
constexpr const char* kRendererName = "opengles2";

// SDL_CreateRenderer takes a driver by index, so the name is looked up among those SDL was built
// with; -1 when it is absent.
int rendererIndex(const char* name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

}  // namespace

struct OffscreenCanvas::Gpu {
  bool videoStarted = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  SDL_Texture* target = nullptr;
  std::unique_ptr<SdlRenderer> renderer;

  Gpu() = default;
  Gpu(const Gpu&) = delete;
  Gpu& operator=(const Gpu&) = delete;
  // Reverse order of creation: the SdlRenderer works on `sdl`, the texture belongs to it, and it
  // draws to the window. Each step checks its own member, so a half-built Gpu can be destroyed
  // too.
  ~Gpu() {
    renderer.reset();
    if (target) SDL_DestroyTexture(target);
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

OffscreenCanvas::OffscreenCanvas(int width, int height) : width_(width), height_(height) {}

OffscreenCanvas::~OffscreenCanvas() = default;

SdlRenderer* OffscreenCanvas::renderer() const { return gpu_ ? gpu_->renderer.get() : nullptr; }

bool OffscreenCanvas::start() {
  if (gpu_) return true;
  if (width_ <= 0 || height_ <= 0) {
    error_ = "the picture has no area";
    return false;
  }
  // Built in a local and moved to gpu_ only when complete. A failure part way tears down what
  // exists, and the next call starts afresh. `fail` copies SDL's message before that teardown can
  // replace it.
  auto gpu = std::make_unique<Gpu>();
  auto fail = [this](const char* what) {
    error_ = std::string(what) + ": " + SDL_GetError();
    return false;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start video");
  gpu->videoStarted = true;
  gpu->window = SDL_CreateWindow("ostrel", 0, 0, width_, height_, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (!gpu->window) return fail("cannot create a window");
  const int index = rendererIndex(kRendererName);
  if (index < 0) {
    error_ = std::string("no ") + kRendererName + " renderer";
    return false;
  }
  gpu->sdl = SDL_CreateRenderer(gpu->window, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!gpu->sdl) return fail("cannot create a renderer");
  gpu->target = SDL_CreateTexture(gpu->sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (!gpu->target) return fail("cannot create a render target");
  gpu->renderer = std::make_unique<SdlRenderer>(gpu->sdl);
  gpu_ = std::move(gpu);
  error_.clear();
  return true;
}

std::optional<Image> OffscreenCanvas::render(const DrawList& list, Rgba8 ground) {
  if (!start()) return std::nullopt;
  SDL_Renderer* sdl = gpu_->sdl;
  // Must precede clear and draw, which would otherwise go to the window; the read-back also takes
  // its pixels from the current target.
  if (SDL_SetRenderTarget(sdl, gpu_->target) != 0) {
    error_ = std::string("cannot draw into the picture: ") + SDL_GetError();
    return std::nullopt;
  }
  gpu_->renderer->clear(ground);
  gpu_->renderer->draw(list);

  Image image;
  image.width = width_;
  image.height = height_;
  // Four bytes a pixel without row padding, matching the `width_ * 4` pitch given to SDL below.
  image.pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), width_ * 4) != 0) {
    error_ = std::string("cannot read the picture back: ") + SDL_GetError();
    return std::nullopt;
  }
  return image;
}

bool OffscreenCanvas::savePng(const DrawList& list, const std::filesystem::path& file, Rgba8 ground) {
  auto image = render(list, ground);
  if (!image) return false;
  // The surface borrows the pixels of `image`, which must therefore outlive it; SDL_FreeSurface
  // leaves them alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image->pixels.data(), image->width, image->height, 32,
                                                            image->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error_ = std::string("cannot wrap the picture: ") + SDL_GetError();
    return false;
  }
  const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
  if (!saved) error_ = "cannot write " + file.string() + ": " + SDL_GetError();
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace ostrel::host
