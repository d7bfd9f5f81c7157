#include "client/Client.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "helpers/Device.h"
#include "helpers/Lifetime.h"
#include "helpers/Log.h"
#include "ui/RenderMgr.h"

namespace ostrel {
namespace {

constexpr std::string_view kFontPath = "img/Font.ttf";

std::optional<std::vector<std::uint8_t>> readBytes(const PackageFiles& package, std::string_view path) {
  auto text = package.read(path);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

}  // namespace

struct Client::State {
  explicit State(Host& h) : host(h) {}

  Host& host;
  Engine engine;
  Lifetime lifetime;
  int screenWidth = 0;
  int screenHeight = 0;
  std::string profile;
  DeviceInfo device;
  std::unique_ptr<RenderMgr> renderMgr;
  DrawList frame;
  std::size_t framesDrawn = 0;

  void openScreen();
  TexturePtr loadImage(std::string_view path) const;
};

void Client::State::openScreen() {
  const auto& env = host.environment;
  const device::Facts facts{env.osBrand, env.horizontalResolution, env.verticalResolution, env.dpi};
  screenWidth = device::screenWidth(facts);
  screenHeight = device::screenHeight(facts);
  profile = device::profile(facts);
  engine.setViewport(static_cast<float>(screenWidth), static_cast<float>(screenHeight));

  if (auto font = readBytes(*host.package, kFontPath)) {
    engine.setFontSource(host.fonts, std::move(*font));
  } else {
    Log::warning("Client: the package has no font at img/Font.ttf");
  }

  renderMgr = std::make_unique<RenderMgr>(engine, std::make_shared<Layer>(),
                                          [this](std::string_view path) { return loadImage(path); });
  RenderMgr::setCurrent(renderMgr.get());
  renderMgr->setBackground("img/" + profile + "/backgrounds/background.png");
}

TexturePtr Client::State::loadImage(std::string_view path) const {
  auto bytes = readBytes(*host.package, path);
  auto image = bytes ? host.images->decode(*bytes) : std::nullopt;
  if (!image) return nullptr;
  auto texture = std::make_shared<Texture>(image->width, image->height, std::move(image->pixels));
  texture->setSource(std::string(path));
  return texture;
}

Client::Client(Host& host) : state_(std::make_unique<State>(host)) {
  Engine::setCurrent(&state_->engine);
  state_->openScreen();
  state_->device = host.native->getDeviceInfo();
}

Client::~Client() {
  state_->lifetime.end();
  if (RenderMgr::current() == state_->renderMgr.get()) RenderMgr::setCurrent(nullptr);
  if (Engine::current() == &state_->engine) Engine::setCurrent(nullptr);
}

void Client::advanceTo(double seconds) { state_->engine.advanceTo(seconds); }

bool Client::needsFrame() const { return state_->engine.frameNeeded(); }

std::optional<double> Client::nextWakeup() const { return state_->engine.nextWakeup(); }

const DrawList& Client::frame() {
  state_->engine.buildFrame(state_->frame);
  ++state_->framesDrawn;
  return state_->frame;
}

// Touches, keys and entry points reach the screens that the framework builds on top of this; with
// none of them open yet, nothing consumes them.
void Client::touch(const TouchEvent&) {}

bool Client::back() { return false; }

void Client::keyboardText(std::string_view) {}
void Client::keyboardDelete() {}
void Client::keyboardDone() {}
void Client::keyboardClosed() {}

bool Client::callEntryPoint(std::string_view, const nlohmann::json&) { return false; }

ClientStats Client::stats() const {
  const auto engineStats = state_->engine.stats();
  ClientStats stats;
  stats.timers = engineStats.timers;
  stats.animations = engineStats.animations;
  stats.textureBytes = Texture::liveBytes();
  stats.framesDrawn = state_->framesDrawn;
  stats.drawCalls = engineStats.batches;
  return stats;
}

}  // namespace ostrel
