// The carousels built from their layout files and drawn by the real renderer, on the tablet's screen
// and the phone's: a menu column with its entries, a row of covers and the cover strip. The
// pictures are kept in the build folder for a look.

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
#include "widgets/WidgetClasses.h"
#include "widgets/carousels/CarouselButton.h"
#include "widgets/carousels/CarouselSearchButton.h"
#include "widgets/carousels/CoverFlowWidget.h"
#include "widgets/carousels/HorizontalCarousel.h"
#include "widgets/carousels/TwoLineCarouselButton.h"
#include "widgets/carousels/VerticalCarousel.h"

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

struct Screen {
  std::string profile;
  int width;
  int height;
};

class CarouselsLookTest : public ::testing::TestWithParam<Screen> {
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
  std::shared_ptr<T> load(std::string_view klass, std::optional<std::string_view> variant,
                          json options = json::object()) {
    options_.push_back(std::move(options));
    auto widget = loader.load<T>(klass, variant, Record(options_.back()));
    EXPECT_TRUE(widget) << klass << " " << variant.value_or("");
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

TEST_P(CarouselsLookTest, MenuColumnCoverRowAndCoverStrip) {
  const auto& screen = GetParam();

  // A menu column in the left third: entries, a two-line folder and the search entry.
  auto columnArea = Widget::create<Widget>(
      Record(options_.emplace_back(json{{"width", "30%"}, {"height", "62%"}, {"offsetX", "8%"}, {"offsetY", "12%"}})));
  columnArea->attachTo(*window);
  auto column = load<VerticalCarousel>("VerticalCarousel", "LowerXmbCarousel");
  column->attachTo(*columnArea);
  const char* labels[] = {"TV-Guide", "Meridian One", "News Harbour"};
  for (const auto* label : labels) {
    auto entry = load<CarouselButton>("CarouselButton", "XmbVertical");
    entry->setText(label);
    entry->setIcon(std::string("img/shared/carousels/icon-guide.png"));
    entry->setState(ACTIVE_STATE);
    column->addItem(entry);
  }
  auto folder = load<TwoLineCarouselButton>("TwoLineCarouselButton", std::nullopt);
  folder->setText("Recordings");
  folder->setSubText("12 recordings, 3 scheduled");
  folder->setIcon(std::string("img/shared/carousels/icon-folder.png"));
  folder->setState(ACTIVE_STATE);
  column->addItem(folder);
  auto search = load<CarouselSearchButton>("CarouselSearchButton", "XmbSearch");
  search->setIcon(std::string("img/shared/carousels/icon-search.png"));
  search->setState(ACTIVE_STATE);
  column->addItem(search);
  column->moveToItem(2, CarouselBase::Motion::Immediate);
  column->updateDimensions();

  // A row of covers on the right, the first one selected.
  options_.push_back({{"width", "52%"},
                      {"height", "34%"},
                      {"offsetX", "44%"},
                      {"offsetY", "12%"},
                      {"nextElementOffset", "ratio:height:0.74"}});
  auto row = Widget::create<HorizontalCarousel>(Record(options_.back()));
  row->attachTo(*window);
  for (int i = 0; i < 6; ++i) {
    auto cover = load<CarouselItem>("CarouselItem", "VodItem");
    for (int state : {ACTIVE_STATE, INACTIVE_STATE, FOCUSED_STATE}) {
      cover->setTextureName(state, "img/shared/default_cover.png");
    }
    cover->setState(ACTIVE_STATE);
    row->addItem(cover);
  }
  row->moveToItem(1, CarouselBase::Motion::Immediate);

  // The cover strip along the bottom: ten slots across the screen, four showing covers.
  auto strip = load<CoverFlowWidget>("CoverFlowWidget", std::nullopt, {{"alignY", "bottom"}, {"offsetY", "2%"}});
  strip->attachTo(*window);
  strip->setDataSource(TreeNode::create(nullptr, json{{"type", "category"}, {"id", 4}}));
  TexturePtr cover;
  resources.getLocalResource("img/shared/default_cover.png", [&](const TexturePtr& t) { cover = t; });
  for (int slot = 1; slot <= 4; ++slot) strip->addCoverWithTexture(cover, slot, "img/shared/default_cover.png");

  engine.advanceTo(0.5);
  DrawList frame;
  engine.buildFrame(frame);
  OffscreenCanvas canvas(screen.width, screen.height);
  const auto picture = std::filesystem::path(OSTREL_BINARY_DIR) / "look" / ("carousels-" + screen.profile + ".png");
  std::filesystem::create_directories(picture.parent_path());
  ASSERT_TRUE(canvas.savePng(frame, picture, kGround)) << canvas.error();

  // Every label fits its entry, and ten slots of the strip fit the screen.
  for (const auto& item : column->items()) {
    if (auto entry = std::dynamic_pointer_cast<CarouselButton>(item)) {
      EXPECT_FALSE(entry->textBox()->textBox()->overflows());
    }
  }
  EXPECT_LE(CoverFlowWidget::kSlots * strip->itemWidth, screen.width);
  // A menu entry is a touch target of at least 7 mm on the phone (about 64 px across its screen).
  if (screen.profile == "phone") {
    EXPECT_GE(*column->itemAt(1)->height, 64);
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, CarouselsLookTest,
                         ::testing::Values(Screen{"tablet", 1280, 800}, Screen{"phone", 1280, 720}),
                         [](const ::testing::TestParamInfo<Screen>& param) { return param.param.profile; });

}  // namespace
}  // namespace ostrel::host
