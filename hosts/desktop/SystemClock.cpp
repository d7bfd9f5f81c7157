/*
 * Gives the system clock's time since its epoch in fractional seconds.
 */
#include "hosts/desktop/SystemClock.h"

#include <chrono>

namespace ostrel::host {

double SystemClock::now() const {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace ostrel::host
