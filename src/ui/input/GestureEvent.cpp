/*
 * Maps touch kinds to handler keys and tells which of them finish a gesture.
 */
#include "ui/input/GestureEvent.h"

namespace ostrel {

std::string_view touchEventName(TouchKind kind) {
  switch (kind) {
    case TouchKind::Down:
      return "TOUCH_DOWN";
    case TouchKind::Move:
      return "TOUCH_MOVE";
    case TouchKind::Up:
      return "TOUCH_UP";
    case TouchKind::Cancel:
      return "TOUCH_CANCEL";
    case TouchKind::Tap:
      return "TOUCH_TAP";
    case TouchKind::DragStart:
      return "TOUCH_DRAG_START";
    case TouchKind::Drag:
      return "TOUCH_DRAG";
    case TouchKind::DragEnd:
      return "TOUCH_DRAG_END";
    case TouchKind::End:
      return "TOUCH_END";
    case TouchKind::LongHold:
      return "TOUCH_LONG_HOLD";
  }
  // Reached only by a value that is no enumerator, such as one cast from 12.
  return {};
}

bool endsGesture(TouchKind kind) {
  // End is absent: it reports a left subtree while the finger may still be down.
  return kind == TouchKind::Tap || kind == TouchKind::DragEnd || kind == TouchKind::Up || kind == TouchKind::Cancel;
}

}  // namespace ostrel
