#pragma once
// A stack of levels of which the top one is shown. Pushing and popping run two transitions that a
// subclass overrides, or that the owner replaces for one container; by default the new top simply
// takes the old one's place. Levels hang from a scroll transform of the container's own.

#include <functional>
#include <string_view>
#include <vector>

#include "ui/Widget.h"

namespace ostrel {

class LeveledContainer : public Widget {
public:
  using NextTransform = std::function<void(LeveledContainer&, const WidgetPtr& prevLevel, const WidgetPtr& nextLevel)>;
  using PrevTransform = std::function<void(LeveledContainer&)>;

  [[nodiscard]] std::string_view className() const override { return "LeveledContainer"; }

  void initialize(const Record& options) override;
  void destroy() override;

  [[nodiscard]] WidgetPtr getCurrentLevel() const { return levels_.empty() ? nullptr : levels_.back(); }
  // False for no level. The level's width after the transition becomes `levelWidth`.
  bool pushLevel(const WidgetPtr& level);
  // Runs the backward transition, then destroys the top level.
  void popLevel();

  // The transitions; `nextLevelTransformFn` and `prevLevelTransformFn` replace them when set.
  virtual void nextLevelTransform(const WidgetPtr& prevLevel, const WidgetPtr& nextLevel);
  virtual void prevLevelTransform();

  // Makes the scroll transform follow `transform`, placed at `atX` and, when `transform` lies
  // below the screen's top, as far down as the container stands below it.
  void setLinkWithTransform(const PropPtr& transform, double atX);
  // The same placement, keeping the link as it is.
  void resetLink(const PropPtr& transform, double atX);

  [[nodiscard]] const std::vector<WidgetPtr>& levels() const { return levels_; }
  [[nodiscard]] const PropPtr& transform() const { return transform_; }
  [[nodiscard]] double levelWidth() const { return levelWidth_; }

  NextTransform nextLevelTransformFn;
  PrevTransform prevLevelTransformFn;

protected:
  std::vector<WidgetPtr> levels_;
  double levelWidth_ = 0;

private:
  PropPtr transform_;
};

}  // namespace ostrel
