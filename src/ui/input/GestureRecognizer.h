#pragma once
// Turns the raw touches of the platform into gestures: downs, moves, taps with their tap count,
// drags whose direction is fixed as they start, and long holds. It follows one finger at a time and
// hands every gesture to a sink, which routes it to the widgets. It measures no speed.
//
// A cancel ends the gesture as a release would, but without a tap: the hold timer stops, a drag
// ends, and the sink sees a Cancel, after which nobody holds the gesture.

#include <optional>
#include <set>

#include "engine/Seconds.h"
#include "engine/Timer.h"
#include "helpers/Lifetime.h"
#include "platform/Touch.h"
#include "ui/input/GestureEvent.h"
#include "ui/input/GestureSink.h"

namespace ostrel {

class GestureRecognizer {
public:
  // A move of more than this from the start point starts a drag.
  static constexpr float DRAG_THRESHOLD_PX = 12;
  // From a down to the long hold, on the engine's clock.
  static constexpr Seconds LONG_TOUCH_TIME{0.7};

  // The sink must outlive the recogniser.
  explicit GestureRecognizer(GestureSink& sink) : sink_(sink) {}
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  // The platform's touch callback.
  void processEvent(const TouchEvent& raw);

  // Forgets the gesture in progress: no drag, no direction, no hold, finger 0 tracked, start at (0, 0).
  void clear();

  [[nodiscard]] Direction direction() const { return direction_; }
  [[nodiscard]] int trackedIndex() const { return tracked_; }
  [[nodiscard]] bool dragging() const { return drag_; }
  // A finger is on the screen.
  [[nodiscard]] bool touching() const { return !activeTouches_.empty(); }

private:
  struct Point {
    float x = 0;
    float y = 0;
  };

  bool track(const TouchEvent& raw);
  TouchKind recognise(const TouchEvent& raw);
  TouchKind recogniseDown(const TouchEvent& raw);
  TouchKind recogniseMove(const TouchEvent& raw);
  TouchKind recogniseRelease(TouchKind released);
  void startHold();
  void stopHold();
  void onHold();

  GestureSink& sink_;
  Lifetime lifetime_;  // the hold timer's owner
  TimerPtr holdTimer_;
  std::set<int> activeTouches_;
  int tracked_ = 0;
  std::optional<Point> start_;  // none after the tracked touch went up
  Point lastStart_;             // survives the up, so a later stray move has an origin
  bool drag_ = false;
  bool held_ = false;  // a widget took the long hold
  Direction direction_ = DIR_NONE;
};

}  // namespace ostrel
