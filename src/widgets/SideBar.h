#pragma once
// The action menu's column stack: each level is a column of equally high buttons or check boxes
// that scrolls vertically, and a further level opens as a new column at the right while the bar
// widens to the left, its right edge staying where it is.

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/Animation.h"
#include "engine/Seconds.h"
#include "ui/Scroller.h"
#include "widgets/containers/ButtonsSet.h"
#include "widgets/containers/LeveledContainer.h"

namespace ostrel {

class SideBar : public LeveledContainer {
public:
  // The most columns a bar shows side by side: so one column is at most a third of the screen.
  static constexpr std::size_t kMaxLevels = 3;
  static constexpr Seconds kResetTime{1.0};
  static constexpr std::string_view kSeparatorVariant = "SideBarSeparator";

  SideBar();

  [[nodiscard]] std::string_view className() const override { return "SideBar"; }

  void initialize(const Record& options) override;
  void destroy() override;

  // Adds the entries to the current level in order and makes it the scrolled one.
  void setButtonsList(const std::vector<WidgetPtr>& buttonsList);
  // Adds one entry at the level's pitch (the height of its first entry); a level that is no
  // column of buttons takes none.
  void addButtonToLevel(const WidgetPtr& button, const WidgetPtr& level);
  // Takes every entry off the current level.
  void clearButtonsList();
  // Seats the scroll on the current level: its range, its offset eased back to the top.
  void resetElement();
  void attachSeparatorToLevel(const WidgetPtr& level);

  void nextLevelTransform(const WidgetPtr& prevLevel, const WidgetPtr& nextLevel) override;
  void prevLevelTransform() override;

  // How far the level's entries reach below it: negative when they all fit.
  [[nodiscard]] static double scrollRange(const ButtonsSet& level);
  [[nodiscard]] const Scroller& scroller() const { return scroller_; }

protected:
  std::optional<TouchAnswer> onTouchTap(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchDragStart(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchDrag(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchDragEnd(const GestureEvent& event) override;

private:
  // Grows or shrinks the bar to the left by `by` pixels.
  void widen(double by);
  [[nodiscard]] ButtonsSetPtr currentSet() const;

  Scroller scroller_;
  AnimationPtr resetAnimation_;
  bool dragging_ = false;
};

using SideBarPtr = std::shared_ptr<SideBar>;

}  // namespace ostrel
