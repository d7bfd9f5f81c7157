#pragma once
// Eased animations of a visual's location, scale, rotation or colour, from the value at the start to
// a target over a duration. The animation holds its visual while it runs. When it reaches its target,
// or is stopped, it reports the stop to its one listener; once its owner's Lifetime has ended it no
// longer moves the visual and calls nobody. Progress is taken from Engine::advanceTo, so a listener
// never runs inside the call that started the animation.

#include <functional>
#include <memory>
#include <variant>

#include "engine/Easing.h"
#include "engine/Geometry.h"
#include "engine/Prop.h"
#include "engine/Seconds.h"
#include "helpers/Lifetime.h"

namespace ostrel {

class Engine;
class Animation;
using AnimationPtr = std::shared_ptr<Animation>;

class Animation {
public:
  // On the current engine (Engine::current()); with none, the animation never runs.
  static AnimationPtr location(const Lifetime& owner, PropPtr prop, Vec2 to, Seconds time, Ease curve = kDefaultEase);
  static AnimationPtr scale(const Lifetime& owner, PropPtr prop, Vec2 to, Seconds time, Ease curve = kDefaultEase);
  static AnimationPtr rotation(const Lifetime& owner, PropPtr prop, float toDegrees, Seconds time,
                               Ease curve = kDefaultEase);
  static AnimationPtr color(const Lifetime& owner, PropPtr prop, Color to, Seconds time, Ease curve = kDefaultEase);

  // The one stop listener, replacing an earlier one; tied to the animation's owner, or also to
  // `listener` when given.
  void onStop(std::function<void()> listener);
  void onStop(const Lifetime& listener, std::function<void()> fn);
  void clearOnStop();
  // Halts where it is and calls the stop listener now. Harmless when already stopped.
  void stop();
  // Halts where it is without calling anybody.
  void cancel();

  [[nodiscard]] bool running() const { return running_; }
  [[nodiscard]] const PropPtr& prop() const { return prop_; }

private:
  friend class Engine;
  struct Target {
    enum Kind { Location, Scale, Rotation, Color } kind;
    std::variant<Vec2, float, ostrel::Color> from;
    std::variant<Vec2, float, ostrel::Color> to;
  };
  Animation(Engine* engine, const Lifetime& owner, PropPtr prop, Target target, double time, Ease curve);
  static AnimationPtr start(const Lifetime& owner, PropPtr prop, Target target, Seconds time, Ease curve);
  // Applies the value at engine time `now`; false once the end is reached.
  bool step(double now);
  void apply(double progress);
  void finish(bool notify);

  Engine* engine_;
  Lifetime::Token owner_;
  PropPtr prop_;
  Target target_;
  double start_ = 0;
  double time_;
  Ease curve_;
  bool running_ = true;
  std::function<void()> listener_;
  Lifetime::Token listenerOwner_;
  bool listenerHasOwner_ = false;
};

}  // namespace ostrel
