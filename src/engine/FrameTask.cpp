/*
 * Hands each new task to the current engine, or makes one that is already stopped when there is no
 * engine.
 */
#include "engine/FrameTask.h"

#include "engine/Engine.h"

namespace ostrel {

FrameTask::FrameTask(const Lifetime& owner, std::function<Step()> step)
    : owner_(owner.token()), step_(std::move(step)) {}

FrameTaskPtr FrameTask::start(const Lifetime& owner, std::function<Step()> step) {
  if (auto* engine = Engine::current()) return engine->startTask(owner, std::move(step));
  FrameTaskPtr task(new FrameTask(owner, nullptr));
  // With running() false from the start, FrameQueue::post never queues and runs each piece at
  // once.
  task->running_ = false;
  return task;
}

void FrameTask::stop() { running_ = false; }

}  // namespace ostrel
