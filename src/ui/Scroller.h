#pragma once
// Drag scrolling of one element along one axis: the element's offset follows the finger, and at the
// end of a drag it snaps back inside its bounds or, vertically, flings on by the host's last drag
// velocity. The side bar scrolls its levels with it. Each scrolling widget owns one.

#include <functional>
#include <memory>
#include <optional>

#include "engine/Animation.h"
#include "engine/Prop.h"
#include "helpers/Lifetime.h"
#include "platform/NativeHelper.h"
#include "ui/input/GestureEvent.h"
#include "ui/input/TouchAnswer.h"

namespace ostrel {

class Scroller {
public:
  // The fling factor: the reported vertical velocity times this is the distance in pixels.
  static constexpr float kMoveSpeed = 30;
  static constexpr Seconds kSettleTime{0.2};

  // `velocity` reports the last drag's velocity, as the host measured it.
  explicit Scroller(std::function<Velocity()> velocity) : velocity_(std::move(velocity)) {}

  // Horizontal for DIR_HORIZONTAL, vertical for anything else.
  void setDirection(Direction direction) { horizontal_ = direction == DIR_HORIZONTAL; }
  // The movable offset that the scrolled content follows.
  void setElement(const PropPtr& transform) { element_ = transform; }
  // The offset may lie from -max (scrolled to the end) to 0.
  void setConstraint(float max) {
    min_ = -max;
    max_ = 0;
  }

  std::optional<TouchAnswer> onTouchDragStart(const GestureEvent& event);
  std::optional<TouchAnswer> onTouchDrag(const GestureEvent& event);
  std::optional<TouchAnswer> onTouchDragEnd(const GestureEvent& event);

private:
  [[nodiscard]] float along(const GestureEvent& event) const { return horizontal_ ? event.x : event.y; }
  void settle(Vec2 to, bool remember);

  std::function<Velocity()> velocity_;
  std::weak_ptr<Prop> element_;
  bool horizontal_ = false;
  float min_ = 0;
  float max_ = 0;
  float touchStart_ = 0;
  float elementStart_ = 0;
  AnimationPtr animation_;
  Lifetime lifetime_;
};

}  // namespace ostrel
