#include "features/menu/LowerXmb.h"

#include "engine/Animation.h"
#include "ui/LayoutLoader.h"

namespace ostrel {
namespace {

AnimationPtr slideBy(const WidgetPtr& level, float dx) {
  const auto& prop = level->rootProp();
  if (!prop) return nullptr;
  const auto from = prop->location();
  return Animation::location(level->lifetime(), prop, {from.x + dx, 0}, LowerXmb::kSlideTime, Ease::SoftEaseIn);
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
  const auto slide = slideBy(prevLevel, -halfWidth(prevLevel));
  const auto& shown = nextLevel->rootProp();
  if (!slide || !shown) return;
  // The new level takes touches at once and shows once the list below has made room for it; its
  // entries inherit its colour.
  const auto colour = shown->color();
  shown->setColor({0, 0, 0, 0});
  slide->onStop(nextLevel->lifetime(), [level = std::weak_ptr<Widget>(nextLevel), colour] {
    const auto arrived = level.lock();
    if (arrived && arrived->rootProp()) arrived->rootProp()->setColor(colour);
  });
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
