#pragma once
// Wakes the SDL main loop from other threads (the player's, the push channel's) with one event of
// its own type; wake-ups that come before the loop has looked are folded into one.

#include <atomic>
#include <cstdint>

namespace ostrel::host {

class LoopWaker {
public:
  // Needs SDL's event system running.
  LoopWaker();

  // Any thread.
  void wake();
  // Main thread, before it looks at what the wake-ups were for.
  void woken() { pending_ = false; }
  [[nodiscard]] std::uint32_t eventType() const { return eventType_; }

private:
  std::uint32_t eventType_;
  std::atomic<bool> pending_ = false;
};

}  // namespace ostrel::host
