#pragma once
// The touch-scrolled strip of entries on which every list of the interface is built. It owns the
// entries, one invisible strip transform from which they all hang, the selection, the states
// ACTIVE, INACTIVE and FOCUSED with the delegate's say over leaving FOCUSED, and the binding to one
// content node. It accepts drags along its axis and, at their end, chooses between a fling and a
// snap; the subclasses supply the geometry of each step.
//
// One motion of the strip runs at a time: a new one, or a drag taking the strip, stops the running
// one, which still reports its end. A carousel without entries takes drags and tells nobody.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "data/TreeNode.h"
#include "data/TreeNodeListenerInterface.h"
#include "engine/Animation.h"
#include "engine/Easing.h"
#include "engine/FrameTask.h"
#include "engine/Seconds.h"
#include "platform/NativeHelper.h"
#include "ui/Widget.h"
#include "widgets/carousels/CarouselDelegate.h"
#include "widgets/carousels/CarouselItem.h"

namespace ostrel {

class CarouselBase : public Widget, public TreeNodeListenerInterface {
public:
  // A move to an entry either slides the strip there or puts it there at once.
  enum class Motion { Animated, Immediate };

  static constexpr double kDefaultMoveSpeed = 15;  // pixels per unit of the host's velocity
  static constexpr Seconds kDefaultInterval{0.25};
  static constexpr double kDefaultFocusOffset = 60;  // pixels
  // Below this host velocity a release does not fling.
  static constexpr double kMinVelocity = 2;
  // A release whose fling would carry the strip less than this many pixels snaps instead.
  static constexpr double kFlingThreshold = 25;
  // A snap that clamps at either end runs this share of the bounce interval.
  static constexpr double kClampedBounceShare = 0.2;

  [[nodiscard]] std::string_view className() const override { return "CarouselBase"; }

  void initialize(const Record& options) override;
  void calculateDimensions() override;
  void applyDimensions() override;
  void attachTo(Widget& parent, std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt,
                std::optional<std::vector<Link>> attrLinks = std::nullopt) override;
  void detach() override;
  void destroy() override;

  // Entries.
  virtual void addItem(const CarouselItemPtr& item);
  virtual void removeItem(const CarouselItemPtr& item, bool skipMove = false);
  void clear();
  // The offset of slot `index` along the axis, relative to the strip.
  [[nodiscard]] virtual double getItemOffsetForIndex(int index) const;
  // FOCUSED for entry `index`, ACTIVE for any other focused entry; nothing on an INACTIVE carousel
  // or for an index without an entry.
  void focusItemWithIndex(int index);
  void showItems();
  // Hides every entry; `keepSelected` shows the selected one again (a selection of 0 becomes 1).
  void hideItems(bool keepSelected = false);
  void setItemsState(int state);
  [[nodiscard]] CarouselItemPtr itemAt(int index) const;
  virtual void moveToItem(int index, Motion motion = Motion::Animated) = 0;

  // Binding: the carousel listens to the node; it loads nothing itself.
  void setDataSource(const TreeNodePtr& node);
  [[nodiscard]] const TreeNodePtr& dataSource() const { return dataSource_; }
  // Binds to a node that replaced the bound one, keeping the entries for the node's next change.
  void followDataSource(const TreeNodePtr& node);
  void setDelegate(const CarouselDelegatePtr& delegate) { delegate_ = delegate; }
  [[nodiscard]] CarouselDelegatePtr getDelegate() const { return delegate_.lock(); }

  // States: leaving FOCUSED asks the delegate first.
  void setState(int state) override;
  void runState(int state);
  [[nodiscard]] int previousState() const { return previousState_; }

  // The host's drag velocity along one axis as a fling distance in pixels.
  [[nodiscard]] double distanceForVelocity(std::optional<double> velocity) const;

  // The strip's position within the carousel.
  [[nodiscard]] Vec2 stripPosition() const;
  [[nodiscard]] bool stripMoving() const { return stripMotion_ && stripMotion_->running(); }

  // The resolved pitch; none until the layout pass resolves it.
  [[nodiscard]] std::optional<double> pitch() const { return nextElementOffset; }
  [[nodiscard]] const std::vector<CarouselItemPtr>& items() const { return carouselItems; }
  [[nodiscard]] int itemsCount() const { return static_cast<int>(carouselItems.size()); }

  PropPtr transform;  // the strip
  double transformOffsetX = 0;
  double transformOffsetY = 0;
  std::optional<double> nextElementOffset;
  double moveSpeed = kDefaultMoveSpeed;
  Seconds bounceInterval = kDefaultInterval;
  Seconds moveToSelectedInterval = kDefaultInterval;
  Seconds dragEndInterval = kDefaultInterval;
  double focusOffset = kDefaultFocusOffset;
  int selectedItemIndex = 0;
  Direction direction = DIR_NONE;
  bool didStartDrag = false;
  bool isMoving = false;
  bool shouldMoveWhenSelected = true;
  double panX = 0;
  double panY = 0;
  double initialPosX = 0;
  double initialPosY = 0;
  Ease moveEaseType = Ease::SoftEaseIn;
  Ease bounceEaseType = Ease::SoftSmooth;

protected:
  std::optional<TouchAnswer> onTouchDown(const GestureEvent&) override { return TouchAnswer::Decline; }
  std::optional<TouchAnswer> onTouchLongHold(const GestureEvent&) override { return TouchAnswer::Decline; }
  std::optional<TouchAnswer> onTouchTap(const GestureEvent&) override { return TouchAnswer::Decline; }
  std::optional<TouchAnswer> onTouchDragStart(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchDrag(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchDragEnd(const GestureEvent& event) override;

  // The drag pipeline: one initPan, a handleDrag per move, then handleDragEnd (a fling, while
  // didStartDrag still holds) or checkPaging (a snap, after it was cleared).
  virtual void initPan(double x, double y, Direction direction);
  // Whether a drag moves the strip now; when it does, the drag stops the strip's running motion.
  [[nodiscard]] virtual bool followsFinger() const { return true; }
  virtual void handleDrag(double /*x*/, double /*y*/, Direction /*direction*/) {}
  [[nodiscard]] virtual double calculateMoveDistance(Direction /*direction*/) { return 0; }
  virtual void handleDragEnd(double /*distance*/, Direction /*direction*/) {}
  virtual void checkPaging() {}
  virtual void enterFocused() {}
  virtual void exitFocused() {}

  // Puts the strip at `to` at once; any running motion of it stops first.
  void placeStrip(Vec2 to);
  // Back at rest for a layout pass; a running motion goes on towards its target.
  void placeStripAtRest();
  [[nodiscard]] Vec2 restPosition() const;
  // Eases the strip to `to`; `done` runs when it arrives or is stopped. Stops a running motion first.
  void moveStrip(Vec2 to, Seconds time, Ease curve, std::function<void()> done);
  // Stops the running motion; its end is still reported.
  void stopStripMotion();
  // Runs `step` once per frame until it answers Done; one task at a time, the new replacing the old.
  void runEachFrame(std::function<Step()> step);
  void stopFrameTask();

  // The host's last drag velocity; none without a host.
  [[nodiscard]] static std::optional<Velocity> hostVelocity();

  // The delegate's operations, each skipped without a delegate.
  template <class Fn>
  void tellDelegate(Fn&& fn) {
    if (const auto delegate = delegate_.lock()) fn(*delegate);
  }
  [[nodiscard]] bool mayLeaveFocused();

  // A layout option as given, and the raw strip rest values.
  LayoutValue transformOffsetXDefault = 0.0;
  LayoutValue transformOffsetYDefault = 0.0;
  LayoutValue nextElementOffsetDefault = 0.0;

  std::vector<CarouselItemPtr> carouselItems;

private:
  void renumberFrom(std::size_t position);
  [[nodiscard]] std::shared_ptr<TreeNodeListenerInterface> asListener();

  TreeNodePtr dataSource_;
  std::weak_ptr<CarouselDelegate> delegate_;
  AnimationPtr stripMotion_;
  FrameTaskPtr frameTask_;
  int previousState_ = ACTIVE_STATE;
};

using CarouselBasePtr = std::shared_ptr<CarouselBase>;

}  // namespace ostrel
