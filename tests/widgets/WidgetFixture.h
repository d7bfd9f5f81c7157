#pragma once
// A screen of 1280 x 800 with a font of fixed-width boxes, a texture cache over a package held in
// memory, and a full-screen window to hang widgets in.

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FakeFont.h"
#include "ui/ResourceMgr.h"
#include "ui/UiFixture.h"
#include "ui/Window.h"

namespace ostrel::test {

class MemoryPackage : public PackageFiles {
public:
  [[nodiscard]] bool exists(std::string_view path) const override { return files.contains(std::string(path)); }
  [[nodiscard]] std::optional<std::string> read(std::string_view path) const override {
    const auto it = files.find(std::string(path));
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::string, std::string> files{{"transparent.png", "img"}};
};

// Any bytes are a 2 x 2 picture.
class AnyImageDecoder : public ImageDecoder {
public:
  [[nodiscard]] std::optional<Image> decode(std::span<const std::uint8_t> bytes) const override {
    if (bytes.empty()) return std::nullopt;
    return Image{2, 2, std::vector<std::uint8_t>(16, 0xff)};
  }
};

// Holds every request until the test answers it.
class HeldHttp : public HttpClient {
public:
  void get(HttpRequest request, Callback done) override { pending.push_back({std::move(request), std::move(done)}); }
  struct Pending {
    HttpRequest request;
    Callback done;
  };
  std::vector<Pending> pending;
};

class WidgetFixture : public UiFixture {
protected:
  static constexpr float kScreenWidth = 1280;
  static constexpr float kScreenHeight = 800;

  WidgetFixture() : UiFixture(kScreenWidth, kScreenHeight) {
    engine.setFontSource(&rasterizer, {1});
    ResourceMgr::setCurrent(&resources);
    window = make<Window>(nlohmann::json{{"width", "100%"}, {"height", "100%"}});
  }
  ~WidgetFixture() override {
    if (window) window->destroy();
    ResourceMgr::setCurrent(nullptr);
  }

  // Moves the engine's clock on by `seconds`.
  void advance(double seconds) { engine.advanceTo(engine.now() + seconds); }
  TexturePtr texture(const std::string& path) {
    TexturePtr out;
    resources.getLocalResource(path, [&out](const TexturePtr& t) { out = t; });
    resources.unlinkResource(path);
    return out;
  }

  testing::FakeRasterizer rasterizer;
  MemoryPackage package;
  AnyImageDecoder decoder;
  HeldHttp http;
  ResourceMgr resources{http, decoder, package, [] { return std::string("http://mw.example/api"); }};
  std::shared_ptr<Window> window;
};

}  // namespace ostrel::test
