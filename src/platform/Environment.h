#pragma once
// What the host says about the device, read once at start-up.

#include <string>

namespace ostrel {

struct Environment {
  std::string osBrand = "Android";  // "Android" or "iOS"
  int horizontalResolution = 1280;  // pixels, as the platform reports its axes
  int verticalResolution = 800;
  double dpi = 160;
};

}  // namespace ostrel
