#pragma once
// What the keyboard host needs of a text field that owns the soft keyboard. The field itself lives
// with the widgets above this floor.

namespace ostrel {

class TextFieldFocus {
public:
  virtual ~TextFieldFocus() = default;

  // Loses focus quietly: the keyboard is not told.
  virtual void looseFocus() = 0;
  // Loses focus and raises HIDE_KEYBOARD.
  virtual void handleLooseFocus() = 0;
  [[nodiscard]] virtual bool isFocused() const = 0;
};

}  // namespace ostrel
