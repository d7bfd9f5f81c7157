// The carousels built from their layout files and drawn by the real renderer, on the tablet's screen
// and the phone's: a menu column with its entries, a row of covers and the cover strip. The
// pictures are kept in the build folder for a look.

#include <string>

#include "hosts/common/LookFixture.h"
#include "widgets/carousels/CarouselButton.h"
#include "widgets/carousels/CarouselSearchButton.h"
#include "widgets/carousels/CoverFlowWidget.h"
#include "widgets/carousels/HorizontalCarousel.h"
#include "widgets/carousels/TwoLineCarouselButton.h"
#include "widgets/carousels/VerticalCarousel.h"

namespace ostrel::host {
namespace {

using json = nlohmann::json;
using CarouselsLookTest = LookFixture;

TEST_P(CarouselsLookTest, MenuColumnCoverRowAndCoverStrip) {
  const auto& screen = GetParam();

  // A menu column in the left third: entries, a two-line folder and the search entry.
  auto columnArea = Widget::create<Widget>(
      Record(keep({{"width", "30%"}, {"height", "62%"}, {"offsetX", "8%"}, {"offsetY", "12%"}})));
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
  auto row = Widget::create<HorizontalCarousel>(Record(keep({{"width", "52%"},
                                                             {"height", "34%"},
                                                             {"offsetX", "44%"},
                                                             {"offsetY", "12%"},
                                                             {"nextElementOffset", "ratio:height:0.74"}})));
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
  save("carousels");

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
                         ::testing::Values(LookScreen{"tablet", "tablet", 1280, 800},
                                           LookScreen{"phone", "phone", 1280, 720, 320}),
                         lookScreenName);

}  // namespace
}  // namespace ostrel::host
