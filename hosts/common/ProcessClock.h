#pragma once
// Wall-clock time in nanoseconds, and the moment the kernel started this process on the same clock:
// what start-up figures are measured from.

#include <cstdint>

namespace ostrel::host {

class ProcessClock {
public:
  // Nanoseconds since the Unix epoch.
  [[nodiscard]] static std::int64_t wallNs();
  // When the kernel started this process, in wall-clock nanoseconds, to the kernel's tick (a
  // hundredth of a second on most systems); now when the kernel does not say.
  [[nodiscard]] static std::int64_t startedNs();
};

}  // namespace ostrel::host
