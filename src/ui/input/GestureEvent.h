#pragma once
// One gesture as the recogniser reports it: its kind, where it happened, the platform's tap count of
// the raw event behind it, the drag direction in force and the touch it belongs to.

#include <optional>
#include <string_view>

namespace ostrel {

// The raw kinds come first; the recognised ones keep the codes 4 to 9, which menu files use.
enum class TouchKind {
  Down = 0,
  Move = 1,
  Up = 2,
  Cancel = 3,
  Tap = 4,
  DragStart = 5,
  Drag = 6,
  DragEnd = 7,
  End = 8,  // made by the hit-test walk for a subtree the finger has left, never by the recogniser
  LongHold = 9,
};

// The system's axis constants as well as drag directions: carousels and grids compare theirs with them.
enum Direction : int {
  DIR_NONE = 0,  // before the first drag
  DIR_HORIZONTAL = -1,
  DIR_VERTICAL = 1,
};

struct GestureEvent {
  TouchKind kind = TouchKind::Down;
  float x = 0;
  float y = 0;
  std::optional<int> tapCount;  // none for a long hold
  Direction direction = DIR_NONE;
  int touchIndex = 0;
};

// The key of Events under which a kind's handler is named, e.g. "TOUCH_TAP"; empty for no kind.
[[nodiscard]] std::string_view touchEventName(TouchKind kind);

// Kinds after which no widget holds the gesture any more. A cancel is one: the touch is gone.
[[nodiscard]] bool endsGesture(TouchKind kind);

}  // namespace ostrel
