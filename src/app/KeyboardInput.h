#pragma once
// Where what the user types on the soft keyboard goes: the focused text field binds itself here.

#include <string_view>

namespace ostrel {

class KeyboardInput {
public:
  virtual ~KeyboardInput() = default;

  virtual void onKeyboardText(std::string_view text) = 0;
  virtual void onKeyboardDelete() = 0;
  // The return (Done) key.
  virtual void onKeyboardDone() = 0;
};

}  // namespace ostrel
