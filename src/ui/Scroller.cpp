/*
 * Turns a drag into offsets of one element. The start records where the finger and the element
 * are, each move places the element relative to that pair, and the end animates it to a resting
 * offset. Moves therefore need a start before them. The element is known weakly, and once it has
 * gone the handlers decline.
 */
#include "ui/Scroller.h"

#include <algorithm>

namespace ostrel {

std::optional<TouchAnswer> Scroller::onTouchDragStart(const GestureEvent& event) {
  const auto element = element_.lock();
  if (!element) return TouchAnswer::Decline;
  // A fling still running would move the element under the finger, so it stops before the start
  // offset is read.
  if (animation_) {
    animation_->cancel();
    animation_ = nullptr;
  }
  touchStart_ = along(event);
  elementStart_ = horizontal_ ? element->location().x : element->location().y;
  return TouchAnswer::Take;
}

std::optional<TouchAnswer> Scroller::onTouchDrag(const GestureEvent& event) {
  const auto element = element_.lock();
  if (!element) return TouchAnswer::Decline;
  if (event.direction == DIR_NONE) return std::nullopt;
  // The bounds do not hold while the finger drags.
  const float offset = elementStart_ + along(event) - touchStart_;
  auto location = element->location();
  (horizontal_ ? location.x : location.y) = offset;
  element->setLocation(location);
  return TouchAnswer::Take;
}

std::optional<TouchAnswer> Scroller::onTouchDragEnd(const GestureEvent&) {
  const auto element = element_.lock();
  if (!element) return TouchAnswer::Decline;
  const auto at = element->location();
  if (horizontal_) {
    if (at.x < min_) settle({min_, at.y}, false);
    if (at.x > max_) settle({max_, at.y}, false);
    return TouchAnswer::Take;
  }
  float target = at.y;
  if (at.y < min_) {
    target = min_;
  } else if (at.y > max_) {
    target = max_;
  } else {
    const auto vy = static_cast<float>(velocity_ ? velocity_().y : 0.0);
    // With bounds -500 to 0 and an offset of -100, a velocity of -5 gives -100 - 150 = -250; a
    // velocity of -20 gives -700, which is held at -500.
    target = std::clamp(at.y + vy * kMoveSpeed, min_, max_);
  }
  settle({at.x, target}, true);
  return TouchAnswer::Take;
}

void Scroller::settle(Vec2 to, bool remember) {
  const auto element = element_.lock();
  if (!element) return;
  auto animation = Animation::location(lifetime_, element, to, kSettleTime, Ease::Smooth);
  if (remember) animation_ = std::move(animation);
}

}  // namespace ostrel
