#pragma once
// The on-screen keyboard of the device. What the user types comes back through the client's
// keyboard entry points.

#include <string_view>

namespace ostrel {

class SoftKeyboard {
public:
  virtual ~SoftKeyboard() = default;
  virtual void show(std::string_view text) = 0;  // iOS starts from the field's text
  virtual void hide() = 0;
  virtual void setText(std::string_view text) = 0;
};

}  // namespace ostrel
