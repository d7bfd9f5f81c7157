#pragma once
// Makes a screen the active window even when a cross-fade is still running: a refused change is
// asked again on every frame until it goes through, so the user is never left without the screen
// that should follow.

#include <functional>

#include "app/WindowStack.h"
#include "helpers/Lifetime.h"

namespace ostrel {

class WindowChanger {
public:
  using Shown = std::function<void(const WindowPtr& window)>;

  // Changes to the context's window now or as soon as the running fade ends; `shown` runs once with
  // the window that the change showed, unless `owner` ends first. A change that fails (no such
  // window class) is not asked again.
  static void changeWindow(WindowContext context, const Lifetime& owner, Shown shown);
};

}  // namespace ostrel
