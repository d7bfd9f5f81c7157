/*
 * Hands the scheduling to the engine; a timer made without one has a null engine, so `stop` and
 * `restart` do nothing on it.
 */
#include "engine/Timer.h"

#include "engine/Engine.h"

namespace ostrel {
Timer::Timer(Engine* engine, double span, bool looping, const Lifetime& owner, std::function<void()> action)
    : engine_(engine), span_(span), looping_(looping), owner_(owner.token()), action_(std::move(action)) {}

TimerPtr Timer::after(Seconds delay, const Lifetime& owner, std::function<void()> action) {
  if (auto* engine = Engine::current()) return engine->after(delay, owner, std::move(action));
  return TimerPtr(new Timer(nullptr, delay.count(), false, owner, nullptr));
}

TimerPtr Timer::every(Seconds period, const Lifetime& owner, std::function<void()> action) {
  if (auto* engine = Engine::current()) return engine->every(period, owner, std::move(action));
  return TimerPtr(new Timer(nullptr, period.count(), true, owner, nullptr));
}

void Timer::stop() {
  if (scheduled_ && engine_) engine_->unschedule(*this);
}

void Timer::restart() {
  if (!engine_ || !owner_.alive()) return;
  // A timer still scheduled only gets its deadline moved, so it is not scheduled twice: a span of
  // 10 restarted at 25 is due at 35.
  deadline_ = engine_->now() + span_;
  if (!scheduled_) engine_->schedule(shared_from_this());
}

// The engine runs a copy of the action, so clearing it from inside the action is safe.
void Timer::clearAction() { action_ = nullptr; }

// `scheduled_` alone does not tell whether the owner's lifetime has ended, so both are asked.
bool Timer::running() const { return scheduled_ && owner_.alive(); }

}  // namespace ostrel
