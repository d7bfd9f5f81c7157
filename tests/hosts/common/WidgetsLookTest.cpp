// The toolkit's widgets built from their layout files into a window and drawn by the real renderer,
// on the tablet's screen and the phone's. The pictures are kept in the build folder for a look.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "hosts/common/FreeTypeRasterizer.h"
#include "hosts/common/OffscreenCanvas.h"
#include "hosts/common/PackageFolder.h"
#include "hosts/common/SdlImageDecoder.h"
#include "ui/LayoutLoader.h"
#include "ui/RenderMgr.h"
#include "ui/ResourceMgr.h"
#include "ui/Window.h"
#include "widgets/Button.h"
#include "widgets/CheckBox.h"
#include "widgets/LoadingIndicator.h"
#include "widgets/TextContainer.h"
#include "widgets/WidgetClasses.h"
#include "widgets/containers/ButtonsSet.h"

namespace ostrel::host {
namespace {

using json = nlohmann::json;
constexpr Rgba8 kGround{10, 15, 28, 255};

class NoHttp : public HttpClient {
public:
  void get(HttpRequest, Callback) override {}
};

std::vector<std::uint8_t> fontFile() {
  std::ifstream in(std::filesystem::path(OSTREL_PACKAGE_DIR) / "img" / "Font.ttf", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

Rgba8 at(const Image& image, int x, int y) {
  const auto* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

struct Screen {
  std::string profile;
  int width;
  int height;
};

class WidgetsLookTest : public ::testing::TestWithParam<Screen> {
protected:
  void SetUp() override {
    const auto& screen = GetParam();
    Engine::setCurrent(&engine);
    engine.setViewport(float(screen.width), float(screen.height));
    engine.setFontSource(&rasterizer, fontFile());
    ResourceMgr::setCurrent(&resources);
    RenderMgr::setCurrent(&renderMgr);
    LayoutLoader::setCurrent(&loader);
    loader.registerClass<Widget>("Widget");
    registerWidgets(loader);
    renderMgr.setBackground("img/" + screen.profile + "/backgrounds/background.png");
    window = Widget::create<Window>(Record(windowOptions));
    renderMgr.addRenderCtx(*window->getRenderCtx());
  }
  void TearDown() override {
    window->destroy();
    LayoutLoader::setCurrent(nullptr);
    RenderMgr::setCurrent(nullptr);
    ResourceMgr::setCurrent(nullptr);
    Engine::setCurrent(nullptr);
  }

  template <class T>
  std::shared_ptr<T> place(std::string_view klass, std::optional<std::string_view> variant, json options, double x,
                           double y, Widget* parent = nullptr) {
    options_.push_back(std::move(options));
    auto widget = loader.load<T>(klass, variant, Record(options_.back()));
    EXPECT_TRUE(widget) << klass << " " << variant.value_or("");
    if (widget) widget->attachTo(parent ? *parent : *window, x, y);
    return widget;
  }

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
  json windowOptions{{"width", "100%"}, {"height", "100%"}};
  std::shared_ptr<Window> window;
  std::deque<json> options_;
};

TEST_P(WidgetsLookTest, ButtonsCheckBoxesControlsAndSpinner) {
  const auto& screen = GetParam();
  const double w = screen.width;
  const double h = screen.height;

  // A pop-up's buttons, the second pressed; and a confirming one. They are sized against a panel.
  const auto panel = [&](double x, double y) {
    options_.push_back({{"width", "40%"}, {"height", "14%"}});
    auto area = Widget::create<Widget>(Record(options_.back()));
    area->attachTo(*window, x, y);
    return area;
  };
  auto buttons = panel(0.03 * w, 0.03 * h);
  place<Button>("Button", "PopUpButton", {{"labelText", "Cancel"}}, 0, 0, buttons.get());
  auto pressed = place<Button>("Button", "PopUpButton", {{"labelText", "OK"}}, 0.5 * *buttons->width, 0, buttons.get());
  pressed->setState(FOCUSED_STATE);
  auto confirms = panel(0.5 * w, 0.03 * h);
  auto confirm = place<Button>("Button", "ConfirmButton", {{"labelText", "Sign in"}}, 0, 0, confirms.get());
  auto devices = panel(0.5 * w, 0.18 * h);
  place<Button>("Button", "DevicesPopUpButton", {{"labelText", "Living room box"}}, 0, 0, devices.get());

  // Check boxes in their four looks.
  auto plain = place<CheckBox>("CheckBox", std::nullopt, {{"labelText", "Keep me signed in"}}, 0.05 * w, 0.36 * h);
  plain->setChecked(true);
  place<CheckBox>("CheckBox", "PCSettings", {{"labelText", "Rated 12 and over"}}, 0.05 * w, 0.48 * h);

  // A side-bar level along the right edge, with a separator, buttons and channel check boxes.
  auto barOptions = json{{"width", "28%"}, {"height", "100%"}, {"alignX", "right"}};
  options_.push_back(barOptions);
  auto level = loader.load<ButtonsSet>("ButtonsSet", std::nullopt, Record(options_.back()));
  level->attachTo(*window);
  place<Widget>("Widget", "SideBarSeparator", json::object(), 0, 0, level.get());
  level->setDirection("vertical");
  const char* labels[] = {"Watch channel", "Record", "Record series"};
  for (int i = 0; i < 3; ++i) {
    options_.push_back({{"labelText", labels[i]}});
    auto button = loader.load<Button>("Button", "SideBarButton", Record(options_.back()));
    if (i == 1) button->setState(FOCUSED_STATE);
    level->addItem(button);
  }
  for (const auto* variant : {"Favorites", "NpvrCheckbox"}) {
    options_.push_back(
        {{"labelText", std::string("Meridian ") + (variant[0] == 'F' ? "One" : "Two")}, {"checked", true}});
    level->addItem(loader.load<CheckBox>("CheckBox", variant, Record(options_.back())));
  }
  level->autoPosition();

  // The remote-control bar's controls and label along the bottom.
  options_.push_back({{"width", "72%"}, {"height", "11%"}, {"alignY", "bottom"}});
  auto bar = Widget::create<Widget>(Record(options_.back()));
  bar->attachTo(*window);
  auto label =
      place<TextContainer>("TextContainer", "RCLabel", {{"text", "Now playing: Night Ferry"}}, 0, 0, bar.get());
  double x = 0.3 * w;
  for (const auto* control : {"RCStopButton", "RCRArrowsButton", "RCPauseButton", "RCFArrowsButton",
                              "RCVolumeDownButton", "RCVolumeUpButton", "RCFollowButton"}) {
    auto button = place<Button>("Button", control, json::object(), x, 0, bar.get());
    if (std::string_view(control) == "RCPauseButton") button->setState(FOCUSED_STATE);
    x += *button->width * 1.25;
  }

  // The now-pointer and a spinner caught mid-turn.
  place<Widget>("Widget", "TimePointer", {{"height", "30%"}}, 0.6 * w, 0.12 * h);
  options_.push_back({{"width", "ratio:height:1.0"}, {"height", "8%"}, {"offsetX", 0.45 * w}, {"offsetY", 0.4 * h}});
  auto spinner = Widget::create<LoadingIndicator>(Record(options_.back()));
  spinner->attachTo(*window);
  spinner->start();
  engine.advanceTo(0.3);

  DrawList frame;
  engine.buildFrame(frame);
  OffscreenCanvas canvas(screen.width, screen.height);
  const auto picture = std::filesystem::path(OSTREL_BINARY_DIR) / "look" / ("widgets-" + screen.profile + ".png");
  std::filesystem::create_directories(picture.parent_path());
  ASSERT_TRUE(canvas.savePng(frame, picture, kGround)) << canvas.error();
  const auto image = canvas.render(frame, kGround);
  ASSERT_TRUE(image) << canvas.error();

  // The confirming button is the selection colour beside its label.
  const auto fill = at(*image, int(*confirms->offsetX + *confirm->offsetX + 8),
                       int(*confirms->offsetY + *confirm->offsetY + *confirm->height / 2));
  EXPECT_NEAR(fill.r, 0x2F, 3);
  EXPECT_NEAR(fill.b, 0xEA, 3);
  // The label stands on whole pixels inside its button, and the remote-control label fits its box.
  EXPECT_FALSE(label->textBox()->overflows());
  EXPECT_FALSE(confirm->label()->textBox()->overflows());
}

INSTANTIATE_TEST_SUITE_P(Profiles, WidgetsLookTest,
                         ::testing::Values(Screen{"tablet", 1280, 800}, Screen{"phone", 1280, 720}),
                         [](const ::testing::TestParamInfo<Screen>& param) { return param.param.profile; });

}  // namespace
}  // namespace ostrel::host
