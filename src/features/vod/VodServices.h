#pragma once
// What the catalogue screen asks of the remote control, which the client plugs in once it exists.
// Unplugged, there is no remote-control bar.

#include <functional>

#include "ui/Window.h"

namespace ostrel {

struct VodServices {
  // The remote-control bar while it shows; the back key then leaves the screen.
  std::function<WindowPtr()> remoteBar;
};

}  // namespace ostrel
