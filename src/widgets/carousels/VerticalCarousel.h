#pragma once
// The downward list of every menu column, sub-level and category view. Entries stand one pitch
// apart, with a gap: a band of `gapLength` pixels that stays still at the strip's rest line. The
// entries scrolled past pack above the line, the selected one and those after it hang below the
// band, and while the list moves entries jump across the band one by one; the entry just below it
// is the focused one.

#include <memory>
#include <string_view>
#include <vector>

#include "widgets/carousels/CarouselBase.h"
#include "widgets/carousels/VerticalStops.h"

namespace ostrel {

class VerticalCarousel : public CarouselBase {
public:
  // An entry counts as passed when the list stands this close short of its exact slot.
  static constexpr double kPassedMarginPx = 2;
  // A move stops this far beyond the exact slot, so the margin above counts exactly the entries before.
  static constexpr double kMoveOvershootPx = 1;

  [[nodiscard]] std::string_view className() const override { return "VerticalCarousel"; }

  void initialize(const Record& options) override;
  void calculateDimensions() override;
  void applyDimensions() override;
  void attachTo(Widget& parent, std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt,
                std::optional<std::vector<Link>> attrLinks = std::nullopt) override;

  [[nodiscard]] double getItemOffsetForIndex(int index) const override;
  // Every entry at its place for the strip's position now, focus following when entries move.
  void calculateOffsets();
  void addItem(const CarouselItemPtr& item) override;
  void addItemAtIndex(const CarouselItemPtr& item, int index);
  void removeItem(const CarouselItemPtr& item, bool skipMove = false) override;
  void moveToItem(int index, Motion motion = Motion::Animated) override;
  // The entry under a screen point; 0, negative or past the last when there is none.
  [[nodiscard]] int getItemIndexForCoordinates(double x, double y) const;
  [[nodiscard]] CarouselBase* getActiveItem() { return this; }

  void itemsChanged(const ItemsChanged& change) override;
  void addItems(int startPos, const std::vector<TreeNodePtr>& results);

  void onActiveState() override;
  void onInactiveState() override;

  [[nodiscard]] std::optional<double> gap() const { return gapLength; }

  int visibleElements = 1;
  // The entry selected when the list is first filled; those before it stand above the rest line.
  int firstSelected = 1;

protected:
  std::optional<TouchAnswer> onTouchTap(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchLongHold(const GestureEvent& event) override;

  [[nodiscard]] bool followsFinger() const override { return state() != INACTIVE_STATE; }
  void handleDrag(double x, double y, Direction direction) override;
  [[nodiscard]] double calculateMoveDistance(Direction direction) override;
  void handleDragEnd(double distance, Direction direction) override;
  void checkPaging() override;

private:
  [[nodiscard]] VerticalStops stops() const;
  // Entries passed at strip position y, and the focus index that follows from it.
  [[nodiscard]] int passedAt(double y) const;
  // Eases the strip and re-places the entries on every frame of the motion.
  void seek(double y, Seconds time, Ease curve, std::function<void()> done);
  void selectFirst();
  [[nodiscard]] bool hasGeometry() const { return gapLength && nextElementOffset && *nextElementOffset > 0; }

  LayoutValue gapDefault = 0.0;
  std::optional<double> gapLength;
};

}  // namespace ostrel
