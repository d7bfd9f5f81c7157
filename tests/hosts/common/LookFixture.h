#pragma once
// What every look test stands on: the real font, images, layouts and catalogue of the package, the
// engine and the renderer, a full-screen window to build into, and a picture of the frame kept in
// the build folder for a look. A test is run once per screen it names.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "features/guide/EPGChannelListCarousel.h"
#include "features/guide/EPGChannelListCarouselButton.h"
#include "features/guide/EPGDaySwitcher.h"
#include "features/guide/EPGDaySwitcherButton.h"
#include "features/guide/EPGDetails.h"
#include "features/guide/EPGEventCell.h"
#include "features/guide/EPGGrid.h"
#include "features/guide/EPGTimeBar.h"
#include "features/guide/EPGWindow.h"
#include "features/login/LoginWindow.h"
#include "features/menu/TopBarWindow.h"
#include "features/menu/XmbWindow.h"
#include "features/parental/PCSettingsPopUpWindow.h"
#include "features/playback/remote/RCBar.h"
#include "features/playback/remote/VolumeControls.h"
#include "features/vod/CategoryView.h"
#include "features/vod/VodDetails.h"
#include "features/vod/VodWindow.h"
#include "helpers/Gettext.h"
#include "hosts/common/FreeTypeRasterizer.h"
#include "hosts/common/OffscreenCanvas.h"
#include "hosts/common/PackageFolder.h"
#include "hosts/common/SdlImageDecoder.h"
#include "ui/LayoutLoader.h"
#include "ui/RenderMgr.h"
#include "ui/ResourceMgr.h"
#include "ui/Window.h"
#include "widgets/WidgetClasses.h"

namespace ostrel::host {

// The ground colour, #0A0F1C, behind everything drawn.
inline constexpr Rgba8 kLookGround{10, 15, 28, 255};
inline constexpr double kMillimetresPerInch = 25.4;

struct LookScreen {
  std::string name;  // in the test's and the picture's name
  std::string profile;
  int width;
  int height;
  int dpi = 0;  // known for the phones, whose controls and texts are measured in millimetres
};

// The five screens the client is drawn for, each with the layouts its profile gives it.
inline const std::vector<LookScreen>& fiveScreens() {
  static const std::vector<LookScreen> screens = {
      {"phoneSmall", "phone", 960, 640, 326}, {"phone", "phone", 1280, 720, 320},      {"tablet", "tablet", 1280, 800},
      {"tabletLarge", "tablet", 2048, 1536},  {"phoneWide", "phone", 2400, 1080, 400},
  };
  return screens;
}

// What the test's listing shows of its screen.
inline void PrintTo(const LookScreen& screen, std::ostream* out) { *out << screen.name; }

inline std::string lookScreenName(const ::testing::TestParamInfo<LookScreen>& param) { return param.param.name; }

inline Rgba8 pixelAt(const Image& image, int x, int y) {
  const auto* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

class LookFixture : public ::testing::TestWithParam<LookScreen> {
  // Nothing is fetched: every picture is the package's.
  class NoHttp : public HttpClient {
  public:
    void get(HttpRequest, Callback) override {}
  };

  static std::vector<std::uint8_t> fontFile() {
    std::ifstream in(std::filesystem::path(OSTREL_PACKAGE_DIR) / "img" / "Font.ttf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

protected:
  void SetUp() override {
    const auto& screen = GetParam();
    Engine::setCurrent(&engine);
    engine.setViewport(float(screen.width), float(screen.height));
    engine.setFontSource(&rasterizer, fontFile());
    ResourceMgr::setCurrent(&resources);
    RenderMgr::setCurrent(&renderMgr);
    LayoutLoader::setCurrent(&loader);
    Gettext::setCurrent(&catalogue);
    loader.registerClass<Widget>("Widget");
    registerWidgets(loader);
    renderMgr.setBackground("img/" + screen.profile + "/backgrounds/background.png");
    window = Widget::create<Window>(Record(keep({{"width", "100%"}, {"height", "100%"}})));
    renderMgr.addRenderCtx(*window->getRenderCtx());
  }
  void TearDown() override {
    if (window) window->destroy();
    Gettext::setCurrent(nullptr);
    LayoutLoader::setCurrent(nullptr);
    RenderMgr::setCurrent(nullptr);
    ResourceMgr::setCurrent(nullptr);
    Engine::setCurrent(nullptr);
  }

  // The feature classes whose layouts the look tests build, as the client registers them.
  void registerScreens() {
    loader.registerClass<PCSettingsPopUpWindow>(std::string(PCSettingsPopUpWindow::kClassName));
    loader.registerClass<RCBar>(std::string(RCBar::kClassName));
    loader.registerClass<VolumeControls>(std::string(VolumeControls::kClassName));
    loader.registerClass<LoginWindow>(std::string(LoginWindow::kClassName));
    loader.registerClass<XmbWindow>(std::string(XmbWindow::kClassName));
    // The bar's own class asks the running client which brand it is on; its layout is all that counts here.
    loader.registerClass<Window>(std::string(TopBarWindow::kClassName));
    loader.registerClass<CategoryView>(std::string(CategoryView::kClassName));
    loader.registerClass<VodWindow>(std::string(VodWindow::kClassName));
    loader.registerClass<VodDetails>("VodDetails");
    loader.registerClass<EPGWindow>("EPGWindow");
    loader.registerClass<EPGGrid>("EPGGrid");
    loader.registerClass<EPGEventCell>("EPGEvent");
    loader.registerClass<EPGTimeBar>("EPGTimeBar");
    loader.registerClass<EPGDaySwitcher>("EPGDaySwitcher");
    loader.registerClass<EPGDaySwitcherButton>("EPGDaySwitcherButton");
    loader.registerClass<EPGChannelListCarousel>("EPGChannelListCarousel");
    loader.registerClass<EPGChannelListCarouselButton>("EPGChannelListCarouselButton");
    loader.registerClass<EPGDetails>("EPGDetails");
  }

  // Options are read by reference while a widget lives, so they are kept for the test's length.
  const nlohmann::json& keep(nlohmann::json options) { return options_.emplace_back(std::move(options)); }

  template <class T>
  std::shared_ptr<T> load(std::string_view klass, std::optional<std::string_view> variant = std::nullopt,
                          nlohmann::json options = nlohmann::json::object()) {
    auto widget = loader.load<T>(klass, variant, Record(keep(std::move(options))));
    EXPECT_TRUE(widget) << klass << " " << variant.value_or("");
    return widget;
  }

  // Draws the frame into build/look/NAME-SCREEN.png and, when asked, into `image` for reading.
  std::filesystem::path save(const std::string& name, std::optional<Image>* image = nullptr) {
    DrawList frame;
    engine.buildFrame(frame);
    OffscreenCanvas canvas(GetParam().width, GetParam().height);
    const auto picture = std::filesystem::path(OSTREL_BINARY_DIR) / "look" / (name + "-" + GetParam().name + ".png");
    std::filesystem::create_directories(picture.parent_path());
    EXPECT_TRUE(canvas.savePng(frame, picture, kLookGround)) << canvas.error();
    if (image) {
      *image = canvas.render(frame, kLookGround);
      EXPECT_TRUE(*image) << canvas.error();
    }
    return picture;
  }

  [[nodiscard]] double pixelsOf(double millimetres) const { return millimetres / kMillimetresPerInch * GetParam().dpi; }

  FreeTypeRasterizer rasterizer;
  SdlImageDecoder decoder;
  PackageFolder package{OSTREL_PACKAGE_DIR};
  NoHttp http;
  Engine engine;
  ResourceMgr resources{http, decoder, package, [] { return std::string(); }};
  RenderMgr renderMgr{engine, std::make_shared<Layer>(), [this](std::string_view path) {
                        TexturePtr out;
                        resources.getLocalResource(path, [&out](const TexturePtr& t) { out = t; });
                        return out;
                      }};
  LayoutLoader loader{package, GetParam().profile};
  Gettext catalogue{[this] { return package.read("translations/en_US.mo"); }};
  std::shared_ptr<Window> window;

private:
  std::deque<nlohmann::json> options_;
};

}  // namespace ostrel::host
