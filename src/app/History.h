#pragma once
// A stack of window contexts with a current entry, for going back and forth between screens.
// Pushing after going back drops the entries that were ahead, and their windows leave the stack.

#include <cstddef>
#include <optional>
#include <vector>

#include "app/WindowStack.h"

namespace ostrel {

class History {
public:
  explicit History(WindowStack& windows) : windows_(windows) {}

  void push(WindowContext context);
  // Makes the entry before the current one active again; false when there is none or the window
  // change was refused (the current entry then stays).
  bool back();
  [[nodiscard]] const WindowContext* currentContext() const;
  void clear();

private:
  WindowStack& windows_;
  std::vector<WindowContext> entries_;
  std::optional<std::size_t> current_;
};

}  // namespace ostrel
