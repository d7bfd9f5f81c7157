#pragma once
// One-shot and looping timers on the engine's clock. The action runs on the main thread from
// Engine::advanceTo, never from the call that started the timer, and never once the owner's
// Lifetime has ended. A looping timer runs once per period; when the clock jumps over several
// periods it runs once and keeps to its rhythm from there.
//
//   timePointerTimer = Timer::every(10s, lifetime, [this] { positionTimePointer(); });

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Seconds.h"
#include "helpers/Lifetime.h"

namespace ostrel {

class Engine;
class Timer;
using TimerPtr = std::shared_ptr<Timer>;

class Timer : public std::enable_shared_from_this<Timer> {
public:
  // On the current engine (Engine::current()); with none, the timer never runs.
  static TimerPtr after(Seconds delay, const Lifetime& owner, std::function<void()> action);
  static TimerPtr every(Seconds period, const Lifetime& owner, std::function<void()> action);

  // No further runs. Harmless twice, also from the timer's own action.
  void stop();
  // Runs the span again from now, also after it stopped or ended.
  void restart();
  // Keeps the timer running but empties what it does when it ends.
  void clearAction();

  [[nodiscard]] bool running() const;
  [[nodiscard]] Seconds span() const { return Seconds(span_); }
  // Engine time (seconds) of the next run.
  [[nodiscard]] double deadline() const { return deadline_; }

private:
  friend class Engine;
  Timer(Engine* engine, double span, bool looping, const Lifetime& owner, std::function<void()> action);

  Engine* engine_;
  double span_;
  bool looping_;
  Lifetime::Token owner_;
  std::function<void()> action_;
  double deadline_ = 0;
  bool scheduled_ = false;
  std::uint64_t order_ = 0;  // timers due at one moment run in the order they were started
};

}  // namespace ostrel
