/*
 * Keeps a stack of levels and a transform that it moves on its own. A push runs its transition
 * before the new level joins `levels_`, and a pop runs its transition while the leaving level is
 * still last, so each transition sees the stack as it was before the change. A set function
 * replaces the virtual method for that step.
 */
#include "widgets/containers/LeveledContainer.h"

namespace ostrel {

void LeveledContainer::initialize(const Record& options) {
  Widget::initialize(options);
  getInputCtx().addProp(rootProp());
  transform_ = Prop::create();
  transform_->link(Link::Transform, rootProp());
  transform_->setLocation({static_cast<float>(options.number("levelOffsetX").value_or(0)),
                           static_cast<float>(options.number("levelOffsetY").value_or(0))});
}

bool LeveledContainer::pushLevel(const WidgetPtr& level) {
  if (!level || destroyed()) return false;
  const auto keep = shared_from_this();
  const auto previous = getCurrentLevel();
  // The function is copied so that it stays callable if the transition assigns the member, and
  // `keep` holds the container for as long.
  if (const auto fn = nextLevelTransformFn) {
    fn(*this, previous, level);
  } else {
    nextLevelTransform(previous, level);
  }
  // Read after the transition, which may resize the level; a level without a width counts as 0.
  levelWidth_ = level->width.value_or(0);
  levels_.push_back(level);
  return true;
}

void LeveledContainer::popLevel() {
  if (levels_.empty()) return;
  const auto keep = shared_from_this();
  if (const auto fn = prevLevelTransformFn) {
    fn(*this);
  } else {
    prevLevelTransform();
  }
  // Checked again because the transition may itself have emptied the stack.
  if (levels_.empty()) return;
  const auto top = levels_.back();
  levels_.pop_back();
  top->destroy();
}

void LeveledContainer::nextLevelTransform(const WidgetPtr& prevLevel, const WidgetPtr& nextLevel) {
  if (prevLevel) prevLevel->detach();
  nextLevel->attachTo(*this, 0, 0);
}

void LeveledContainer::prevLevelTransform() {
  if (levels_.empty()) return;
  levels_.back()->detach();
  if (levels_.size() >= 2) levels_[levels_.size() - 2]->attachTo(*this, 0, 0);
}

void LeveledContainer::resetLink(const PropPtr& transform, double atX) {
  if (!transform || !rootProp()) return;
  const float ty = transform->worldLocation().y;
  const float py = rootProp()->worldLocation().y;
  // With the container at 100, a transform at 30 gives 100 - 30 = 70, and one at -10 gives 100.
  transform_->setLocation({static_cast<float>(atX), ty > 0 ? py - ty : py});
}

void LeveledContainer::setLinkWithTransform(const PropPtr& transform, double atX) {
  if (!transform) return;
  transform_->link(Link::Transform, transform);
  resetLink(transform, atX);
}

void LeveledContainer::destroy() {
  if (destroyed()) return;
  const auto levels = levels_;
  Widget::destroy();
  // Lower levels were detached by the default transition, so they are destroyed from the copied
  // list, newest first.
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) (*it)->destroy();
  levels_.clear();
  nextLevelTransformFn = nullptr;
  prevLevelTransformFn = nullptr;
  if (transform_) transform_->unlinkAll();
}

}  // namespace ostrel
