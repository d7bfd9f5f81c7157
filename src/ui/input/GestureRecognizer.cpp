#include "ui/input/GestureRecognizer.h"

#include <cmath>

namespace ostrel {

void GestureRecognizer::processEvent(const TouchEvent& raw) {
  if (!track(raw)) return;
  const TouchKind kind = recognise(raw);
  sink_.deliver({kind, raw.x, raw.y, raw.tapCount, direction_, raw.index});
}

void GestureRecognizer::clear() {
  stopHold();
  tracked_ = 0;
  start_ = Point{};
  lastStart_ = Point{};
  drag_ = false;
  direction_ = DIR_NONE;
}

// Finger 0 (also the mouse) always wins; another finger is followed when it goes down alone.
bool GestureRecognizer::track(const TouchEvent& raw) {
  if (raw.phase == TouchPhase::Down) activeTouches_.insert(raw.index);
  if (raw.phase == TouchPhase::Up || raw.phase == TouchPhase::Cancel) activeTouches_.erase(raw.index);

  if (raw.index == 0) tracked_ = 0;
  if (raw.phase == TouchPhase::Down && activeTouches_.size() == 1) tracked_ = raw.index;
  return raw.index == tracked_;
}

TouchKind GestureRecognizer::recognise(const TouchEvent& raw) {
  switch (raw.phase) {
    case TouchPhase::Down:
      return recogniseDown(raw);
    case TouchPhase::Move:
      return recogniseMove(raw);
    case TouchPhase::Up:
      return recogniseRelease(TouchKind::Up);
    case TouchPhase::Cancel:
      return recogniseRelease(TouchKind::Cancel);
  }
  return TouchKind::Cancel;
}

TouchKind GestureRecognizer::recogniseDown(const TouchEvent& raw) {
  start_ = Point{raw.x, raw.y};
  lastStart_ = *start_;
  drag_ = false;
  startHold();
  return TouchKind::Down;
}

TouchKind GestureRecognizer::recogniseMove(const TouchEvent& raw) {
  if (drag_) return TouchKind::Drag;
  const Point origin = start_.value_or(lastStart_);
  const float dx = raw.x - origin.x;
  const float dy = raw.y - origin.y;
  if (std::hypot(dx, dy) <= DRAG_THRESHOLD_PX) return TouchKind::Move;

  drag_ = true;
  direction_ = std::abs(dx) > std::abs(dy) ? DIR_HORIZONTAL : DIR_VERTICAL;
  stopHold();
  return TouchKind::DragStart;
}

// An up ends a drag, closes a taken hold or is a tap; a cancel ends the same way but stays a cancel.
TouchKind GestureRecognizer::recogniseRelease(TouchKind released) {
  const bool wasDrag = drag_;
  const bool wasHeld = held_;
  drag_ = false;
  start_.reset();
  stopHold();
  if (released == TouchKind::Cancel) return TouchKind::Cancel;
  if (wasDrag) return TouchKind::DragEnd;
  return wasHeld ? TouchKind::Up : TouchKind::Tap;
}

void GestureRecognizer::startHold() {
  stopHold();
  holdTimer_ = Timer::after(LONG_TOUCH_TIME, lifetime_, [this] { onHold(); });
}

void GestureRecognizer::stopHold() {
  held_ = false;
  if (holdTimer_) holdTimer_->stop();
  holdTimer_.reset();
}

// The hold belongs to the finger being followed, at the point where it went down.
void GestureRecognizer::onHold() {
  holdTimer_.reset();
  const Point at = start_.value_or(lastStart_);
  const TouchAnswer answer = sink_.deliver({TouchKind::LongHold, at.x, at.y, std::nullopt, direction_, tracked_});
  held_ = answer == TouchAnswer::Take;
}

}  // namespace ostrel
