#pragma once
// The on-screen keyboard of the device. What the user types comes back through the client's
// keyboard entry points.

#include <string_view>

namespace ostrel {

class SoftKeyboard {
public:
  virtual ~SoftKeyboard() = default;
  // iOS starts from the field's text. `inputType` is what the field takes, as its layout names it:
  // "text" (letters), "number" (digits, as for a PIN), "url" (an address); a keyboard that has no
  // layout of its own for a type shows its text keyboard.
  virtual void show(std::string_view text, std::string_view inputType) = 0;
  virtual void hide() = 0;
  virtual void setText(std::string_view text) = 0;
  // How many pixels of the screen's bottom the keyboard covers when it shows: the height it last
  // showed at, or the one it will show at. 0 when the host does not know.
  [[nodiscard]] virtual double height() const { return 0; }
};

}  // namespace ostrel
