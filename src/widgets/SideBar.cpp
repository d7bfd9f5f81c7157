#include "widgets/SideBar.h"

#include <algorithm>

#include "app/AppController.h"
#include "engine/Animation.h"
#include "ui/LayoutLoader.h"

namespace ostrel {
namespace {

Velocity hostVelocity() {
  if (!AppController::current()) return {};
  return AppController::native().getVelocity();
}

}  // namespace

SideBar::SideBar() : scroller_(hostVelocity) { scroller_.setDirection(DIR_VERTICAL); }

void SideBar::initialize(const Record& options) { LeveledContainer::initialize(options); }

ButtonsSetPtr SideBar::currentSet() const { return std::dynamic_pointer_cast<ButtonsSet>(getCurrentLevel()); }

double SideBar::scrollRange(const ButtonsSet& level) {
  const auto n = static_cast<double>(level.items().size());
  if (n == 0) return -level.height.value_or(0);
  return n * level.itemDim() + (n - 1) * level.gap() - level.height.value_or(0);
}

void SideBar::setButtonsList(const std::vector<WidgetPtr>& buttonsList) {
  const auto level = getCurrentLevel();
  for (const auto& button : buttonsList) addButtonToLevel(button, level);
  resetElement();
}

void SideBar::addButtonToLevel(const WidgetPtr& button, const WidgetPtr& level) {
  auto set = std::dynamic_pointer_cast<ButtonsSet>(level);
  if (!set || !button) return;
  set->setDirection("vertical");
  // One pitch a level: the entries stand at equal steps only when they are equally high.
  if (!set->items().empty()) button->heightDefault = set->items().front()->height.value_or(0);
  set->addItem(button);
  set->autoPosition();
}

void SideBar::clearButtonsList() {
  if (const auto set = currentSet()) set->removeItems();
}

void SideBar::resetElement() {
  const auto set = currentSet();
  if (!set) return;
  scroller_.setConstraint(static_cast<float>(std::max(scrollRange(*set), 0.0)));
  if (const auto& transform = set->transform()) {
    if (resetAnimation_) resetAnimation_->cancel();
    resetAnimation_ = Animation::location(set->lifetime(), transform, {0, 0}, kResetTime, Ease::Smooth);
    scroller_.setElement(transform);
  }
}

void SideBar::attachSeparatorToLevel(const WidgetPtr& level) {
  auto* loader = LayoutLoader::current();
  if (!loader || !level) return;
  if (const auto separator = loader->loadFromJson("Widget", kSeparatorVariant)) separator->attachTo(*level, 0, 0);
}

void SideBar::widen(double by) {
  // Anchored at its right edge, the bar grows to the left; the layout pass keeps the new width.
  widthDefault = width.value_or(0) + by;
  calculateDimensions();
  applyDimensions();
  if (rootProp()) rootProp()->updateWorld();
}

void SideBar::nextLevelTransform(const WidgetPtr& prevLevel, const WidgetPtr& nextLevel) {
  if (!nextLevel) return;
  if (prevLevel) widen(levelWidth_);
  const auto k = static_cast<double>(levels_.size());
  const double full = width.value_or(0);
  const double column = full / (k + 1);
  const double x = column * k;
  // A level sized in per cent takes one column's width.
  width = column;
  nextLevel->attachTo(*this, x, 0);
  width = full;
  // Pinned in pixels, so that a later layout pass of the wider bar leaves the columns as they are.
  nextLevel->widthDefault = nextLevel->width.value_or(column);
  nextLevel->offsetXDefault = x;
  attachSeparatorToLevel(nextLevel);
}

void SideBar::prevLevelTransform() {
  if (levels_.empty()) return;
  const auto top = levels_.back();
  widen(-levelWidth_);
  top->detach();
  if (levels_.size() >= 2) levelWidth_ = levels_[levels_.size() - 2]->width.value_or(levelWidth_);
}

std::optional<TouchAnswer> SideBar::onTouchTap(const GestureEvent&) { return TouchAnswer::Take; }
std::optional<TouchAnswer> SideBar::onTouchDragStart(const GestureEvent& event) {
  // The finger takes over from the ease back to the top.
  if (resetAnimation_) resetAnimation_->cancel();
  resetAnimation_ = nullptr;
  dragging_ = true;
  return scroller_.onTouchDragStart(event);
}

std::optional<TouchAnswer> SideBar::onTouchDrag(const GestureEvent& event) {
  // A drag that began on a button may reach the bar only from its second step: it starts here.
  if (!dragging_) onTouchDragStart(event);
  return scroller_.onTouchDrag(event);
}

std::optional<TouchAnswer> SideBar::onTouchDragEnd(const GestureEvent& event) {
  if (!dragging_) return TouchAnswer::Take;
  dragging_ = false;
  return scroller_.onTouchDragEnd(event);
}

void SideBar::destroy() {
  if (destroyed()) return;
  scroller_.setElement(nullptr);
  LeveledContainer::destroy();
}

}  // namespace ostrel
