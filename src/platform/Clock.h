#pragma once
// The wall clock of the host. A headless host steps it; a real one reads the system clock.

namespace ostrel {

class Clock {
public:
  virtual ~Clock() = default;
  // Seconds since 1970-01-01 UTC, with fractions.
  [[nodiscard]] virtual double now() const = 0;
};

}  // namespace ostrel
