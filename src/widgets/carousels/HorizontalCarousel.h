#pragma once
// The left-to-right carousel: entries stand one pitch apart and the selected one rests at the first
// slot, so selecting entry k slides the strip k - 1 pitches left. A tap selects an entry, or clicks
// the selected one; a slow release snaps to a slot, a quick one flings on to the next slot in its
// direction. In FOCUSED, its collapsed mode, only the selected entry shows and the strip stands
// `focusOffset` further left; a fling then means "back".

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "widgets/carousels/CarouselBase.h"

namespace ostrel {

class HorizontalCarousel : public CarouselBase {
public:
  static constexpr double kDefaultPagingDivisor = 0.15;
  // A fling that passed a slot by at most this share of the pitch settles back on it.
  static constexpr double kFlingBias = 0.1;
  static constexpr Seconds kFocusSlideTime{0.25};

  [[nodiscard]] std::string_view className() const override { return "HorizontalCarousel"; }

  void initialize(const Record& options) override;
  void calculateDimensions() override;
  void applyDimensions() override;
  void destroy() override;

  [[nodiscard]] double getItemOffsetForIndex(int index) const override;
  void removeItem(const CarouselItemPtr& item, bool skipMove = false) override;
  void moveToItem(int index, Motion motion = Motion::Animated) override;

  void itemsChanged(const ItemsChanged& change) override;
  // Builds, through the delegate, the entries of data positions past the last one.
  void addItems(int startPos, const std::vector<TreeNodePtr>& results);

  void onActiveState() override;
  void onInactiveState() override;
  void onFocusedState() override;

  double pagingDivisor = kDefaultPagingDivisor;
  bool shouldHighlight = false;
  int initialIndex = 0;
  // A tap on the selected entry, with its index.
  std::function<void(int index)> onClickCallback;

protected:
  std::optional<TouchAnswer> onTouchTap(const GestureEvent& event) override;

  void initPan(double x, double y, Direction direction) override;
  [[nodiscard]] bool followsFinger() const override { return state() != FOCUSED_STATE; }
  void handleDrag(double x, double y, Direction direction) override;
  [[nodiscard]] double calculateMoveDistance(Direction direction) override;
  void handleDragEnd(double distance, Direction direction) override;
  void checkPaging() override;
  void enterFocused() override;
  void exitFocused() override;

private:
  // Strip x of slot k (k from 0), the rest position of entry k + 1.
  [[nodiscard]] double slotX(int k) const;
  // The selection a snap from strip x chooses, given the x where the drag began.
  [[nodiscard]] int snapSlot(double x, double x0) const;
  // Lights the entry nearest the first slot while the strip moves under the finger or a fling.
  void highlightNearest();
  // What a snap or a fling does when its motion is over.
  void settleOn(int selection);
};

}  // namespace ostrel
