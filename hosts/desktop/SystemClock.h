#pragma once
// The real wall clock, for a host that runs in real time.

#include "platform/Clock.h"

namespace ostrel::host {

class SystemClock : public Clock {
public:
  [[nodiscard]] double now() const override;
};

}  // namespace ostrel::host
