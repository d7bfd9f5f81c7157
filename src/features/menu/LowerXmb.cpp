#include "features/menu/LowerXmb.h"

#include "engine/Animation.h"
#include "ui/LayoutLoader.h"

namespace ostrel {
namespace {

void slideBy(const WidgetPtr& level, float dx) {
  const auto& prop = level->rootProp();
  if (!prop) return;
  const auto from = prop->location();
  Animation::location(level->lifetime(), prop, {from.x + dx, 0}, LowerXmb::kSlideTime, Ease::SoftEaseIn);
}

float halfWidth(const WidgetPtr& level) { return static_cast<float>(level->width.value_or(0) / 2); }

}  // namespace

std::shared_ptr<LowerXmb> LowerXmb::make(const CarouselBasePtr& carousel) {
  auto column = Widget::create<LowerXmb>(Record(nlohmann::json{{"width", "30%"}, {"height", "100%"}}));
  auto* loader = LayoutLoader::current();
  auto first = loader ? loader->load<ItemContainer>("ItemContainer", kFirstLevelLayout) : nullptr;
  if (!first) first = Widget::create<ItemContainer>(Record(nlohmann::json{{"width", "100%"}, {"height", "100%"}}));
  first->addItem(carousel);
  column->pushLevel(first);
  return column;
}

void LowerXmb::nextLevelTransform(const WidgetPtr& prevLevel, const WidgetPtr& nextLevel) {
  nextLevel->attachTo(*this, 0, 0);
  if (!prevLevel) return;
  prevLevel->setState(INACTIVE_STATE);
  slideBy(prevLevel, -halfWidth(prevLevel));
}

void LowerXmb::prevLevelTransform() {
  if (levels_.empty()) return;
  levels_.back()->detach();
  if (levels_.size() < 2) return;
  const auto& below = levels_[levels_.size() - 2];
  below->setState(ACTIVE_STATE);
  slideBy(below, halfWidth(below));
}

CarouselBasePtr LowerXmb::currentCarousel() const {
  const auto level = getCurrentLevel();
  if (auto carousel = std::dynamic_pointer_cast<CarouselBase>(level)) return carousel;
  const auto container = std::dynamic_pointer_cast<ItemContainer>(level);
  return container ? std::dynamic_pointer_cast<CarouselBase>(container->getActiveItem()) : nullptr;
}

}  // namespace ostrel
