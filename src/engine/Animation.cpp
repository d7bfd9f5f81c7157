/*
 * Moves one property of a prop from the value it has at the start to a target value over a set
 * time. The factory methods read the starting value and pass through start(), which hands the
 * animation to the current engine. Each step() computes the progress from the time given and
 * applies it. Every ending goes through finish(), which decides whether the listener is told.
 */
#include "engine/Animation.h"

#include "engine/Engine.h"

namespace ostrel {
namespace {

// The progress is not clamped, so a curve that leaves 0 to 1 carries the value past its ends.
float mix(float from, float to, float t) { return from + (to - from) * t; }
Vec2 mix(Vec2 from, Vec2 to, float t) { return {mix(from.x, to.x, t), mix(from.y, to.y, t)}; }
Color mix(const Color& from, const Color& to, float t) {
  return {mix(from.r, to.r, t), mix(from.g, to.g, t), mix(from.b, to.b, t), mix(from.a, to.a, t)};
}

}  // namespace

Animation::Animation(Engine* engine, const Lifetime& owner, PropPtr prop, Target target, double time, Ease curve)
    : engine_(engine),
      owner_(owner.token()),
      prop_(std::move(prop)),
      target_(std::move(target)),
      start_(engine ? engine->now() : 0),
      time_(time),
      curve_(curve),
      running_(engine && prop_) {}

AnimationPtr Animation::start(const Lifetime& owner, PropPtr prop, Target target, Seconds time, Ease curve) {
  auto* engine = Engine::current();
  AnimationPtr animation(new Animation(engine, owner, std::move(prop), std::move(target), time.count(), curve));
  if (animation->running_) engine->track(animation);
  return animation;
}

AnimationPtr Animation::location(const Lifetime& owner, PropPtr prop, Vec2 to, Seconds time, Ease curve) {
  // Read in a statement of its own, before the prop is moved into the call below.
  const Vec2 from = prop ? prop->location() : Vec2{};
  return start(owner, std::move(prop), {Target::Location, from, to}, time, curve);
}

AnimationPtr Animation::scale(const Lifetime& owner, PropPtr prop, Vec2 to, Seconds time, Ease curve) {
  const Vec2 from = prop ? prop->scale() : Vec2{1, 1};
  return start(owner, std::move(prop), {Target::Scale, from, to}, time, curve);
}

AnimationPtr Animation::rotation(const Lifetime& owner, PropPtr prop, float toDegrees, Seconds time, Ease curve) {
  const float from = prop ? prop->rotation() : 0.0f;
  return start(owner, std::move(prop), {Target::Rotation, from, toDegrees}, time, curve);
}

AnimationPtr Animation::color(const Lifetime& owner, PropPtr prop, Color to, Seconds time, Ease curve) {
  const Color from = prop ? prop->color() : Color{};
  return start(owner, std::move(prop), {Target::Color, from, to}, time, curve);
}

void Animation::onStop(std::function<void()> listener) {
  listener_ = std::move(listener);
  // Drops the guard of an earlier listener, whose end would otherwise silence this one.
  listenerHasOwner_ = false;
}

void Animation::onStop(const Lifetime& listener, std::function<void()> fn) {
  listener_ = std::move(fn);
  listenerOwner_ = listener.token();
  listenerHasOwner_ = true;
}

void Animation::clearOnStop() { listener_ = nullptr; }

// Ends where the property stands, without applying the target value, and tells the listener;
// cancel() does the same silently.
void Animation::stop() { finish(true); }

void Animation::cancel() { finish(false); }

bool Animation::step(double now) {
  // Once the owner has gone the animation ends silently and the prop is not touched again here.
  if (!owner_.alive()) {
    finish(false);
    return false;
  }
  const double elapsed = now - start_;
  // A time of zero or less lands on the target at the first step and never reaches the division
  // below. Started at 10.0 for 0.5 s, a step at 10.2 eases 0.4, and one at 10.6 applies 1 and
  // finishes.
  if (time_ <= 0 || elapsed >= time_) {
    apply(1);
    finish(true);
    return false;
  }
  apply(static_cast<float>(ease(curve_, elapsed / time_)));
  return true;
}

void Animation::apply(double progress) {
  const auto t = static_cast<float>(progress);
  // The kind must match the type held in both ends, as the factory methods ensure; std::get throws
  // otherwise.
  switch (target_.kind) {
    case Target::Location:
      prop_->setLocation(mix(std::get<Vec2>(target_.from), std::get<Vec2>(target_.to), t));
      break;
    case Target::Scale:
      prop_->setScale(mix(std::get<Vec2>(target_.from), std::get<Vec2>(target_.to), t));
      break;
    case Target::Rotation:
      // Plain interpolation with no shorter way round: from 350 to 10 degrees the halfway point is
      // 180.
      prop_->setRotation(mix(std::get<float>(target_.from), std::get<float>(target_.to), t));
      break;
    case Target::Color:
      prop_->setColor(mix(std::get<ostrel::Color>(target_.from), std::get<ostrel::Color>(target_.to), t));
      break;
  }
}

// The listener runs at most once; it may stop, start or drop anything, this animation included.
void Animation::finish(bool notify) {
  if (!running_) return;
  // Cleared before the listener runs, so a stop() or cancel() made from inside it returns at once.
  running_ = false;
  // Run from a local, so the listener may replace or clear listener_ without destroying the
  // function being executed.
  auto listener = std::move(listener_);
  listener_ = nullptr;
  const bool listenerAlive = !listenerHasOwner_ || listenerOwner_.alive();
  if (notify && listener && owner_.alive() && listenerAlive) listener();
}

}  // namespace ostrel
