#pragma once
// Lets a test wait, without sleeping, for what another thread makes true: the thread calls wake(),
// the test waits until its condition holds or the deadline passes.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace ostrel::host::testing {

class WaitFor {
public:
  static constexpr std::chrono::seconds kDeadline{15};

  // Any thread.
  void wake() {
    const std::lock_guard lock(mutex_);
    woken_ = true;
    changed_.notify_all();
  }
  std::function<void()> waker() {
    return [this] { wake(); };
  }

  // Runs `look` after each wake-up (and once at first) until it answers true; false at the deadline.
  bool until(const std::function<bool()>& look, std::chrono::seconds deadline = kDeadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
      if (look()) return true;
      std::unique_lock lock(mutex_);
      if (!changed_.wait_until(lock, end, [&] { return woken_; })) return look();
      woken_ = false;
    }
  }

private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool woken_ = false;
};

}  // namespace ostrel::host::testing
