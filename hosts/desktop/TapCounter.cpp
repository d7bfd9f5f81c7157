/*
 * Compares each down with the previous one, extending the series or restarting at 1.
 */
#include "hosts/desktop/TapCounter.h"

#include <cmath>

namespace ostrel::host {

int TapCounter::down(std::uint32_t timeMs, float x, float y) {
  // Unsigned subtraction stays right when the stamp wraps.
  const bool soon = count_ > 0 && timeMs - lastDownMs_ <= kSeriesMs;
  const bool near = std::hypot(x - lastX_, y - lastY_) <= kSlopPixels;
  count_ = soon && near ? count_ + 1 : 1;
  lastDownMs_ = timeMs;
  lastX_ = x;
  lastY_ = y;
  return count_;
}

}  // namespace ostrel::host
