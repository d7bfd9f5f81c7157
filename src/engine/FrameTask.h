#pragma once
// Work resumed once per frame: the step runs on every Engine::advanceTo until it answers Done, it is
// stopped, or its owner's Lifetime ends. While any task runs, the engine wants the next frame now.

#include <functional>
#include <memory>

#include "helpers/Lifetime.h"

namespace ostrel {

class Engine;
class FrameTask;
using FrameTaskPtr = std::shared_ptr<FrameTask>;

enum class Step { Again, Done };

class FrameTask {
public:
  // On the current engine (Engine::current()); with none, the task never runs.
  static FrameTaskPtr start(const Lifetime& owner, std::function<Step()> step);

  void stop();
  [[nodiscard]] bool running() const { return running_; }

private:
  friend class Engine;
  FrameTask(const Lifetime& owner, std::function<Step()> step);

  Lifetime::Token owner_;
  std::function<Step()> step_;
  bool running_ = true;
};

}  // namespace ostrel
