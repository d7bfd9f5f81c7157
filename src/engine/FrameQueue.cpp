/*
 * Starts a frame task with the first piece of a burst, then lets that task run the queued rest
 * until a step finds nothing waiting.
 */
#include "engine/FrameQueue.h"

#include <utility>

namespace ostrel {

void FrameQueue::post(std::function<void()> work) {
  if (!work) return;
  if (task_ && task_->running()) {
    waiting_.push_back(std::move(work));
    return;
  }
  task_ = FrameTask::start(lifetime_, [this] { return step(); });
  sparedThisFrame_ = true;
  // The task is started first, so with an engine, work posted from inside this call queues instead
  // of running nested.
  work();
}

Step FrameQueue::step() {
  if (std::exchange(sparedThisFrame_, false)) return Step::Again;
  if (waiting_.empty()) return Step::Done;
  const auto work = std::move(waiting_.front());
  waiting_.pop_front();
  work();
  return Step::Again;
}

}  // namespace ostrel
