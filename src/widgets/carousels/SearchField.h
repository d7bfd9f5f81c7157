#pragma once
// What the search entry uses of the keyboard text field it holds: its text, whether the text
// shows, a say over gaining focus, and the action of the keyboard's done key while it has focus.
// The field is built by its layout class name, so the entry needs nothing else of it.

#include <functional>
#include <string>
#include <string_view>

namespace ostrel {

class SearchField {
public:
  virtual ~SearchField() = default;

  virtual void setText(std::string_view text) = 0;
  // The text as typed.
  [[nodiscard]] virtual const std::string& internalText() const = 0;
  virtual void setTextVisible(bool visible) = 0;
  // Asked when a tap would give the field focus; false keeps it unfocused and declines the tap.
  virtual void setFocusGate(std::function<bool()> gate) = 0;
  // What the done key does while the field owns the keyboard; an empty action does nothing.
  virtual void setDoneAction(std::function<void()> action) = 0;
};

}  // namespace ostrel
