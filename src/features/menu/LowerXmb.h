#pragma once
// One column of the main menu: the service's own list, and above it the sub-levels opened from it.
// Opening a sub-level slides the current list half its width aside, where it stays inactive (a tap
// on it goes back); closing slides it back.

#include <string_view>

#include "engine/Seconds.h"
#include "widgets/carousels/CarouselBase.h"
#include "widgets/containers/ItemContainer.h"
#include "widgets/containers/LeveledContainer.h"

namespace ostrel {

class LowerXmb : public LeveledContainer {
public:
  static constexpr Seconds kSlideTime{0.25};
  static constexpr std::string_view kFirstLevelLayout = "CarouselContainer";

  [[nodiscard]] std::string_view className() const override { return "LowerXmb"; }

  // A column of 30 % of the row's width with its first level, holding `carousel`.
  [[nodiscard]] static std::shared_ptr<LowerXmb> make(const CarouselBasePtr& carousel);

  void nextLevelTransform(const WidgetPtr& prevLevel, const WidgetPtr& nextLevel) override;
  void prevLevelTransform() override;

  // The list the column shows now: the first level's carousel or the top sub-level.
  [[nodiscard]] CarouselBasePtr currentCarousel() const;
};

using LowerXmbPtr = std::shared_ptr<LowerXmb>;

}  // namespace ostrel
