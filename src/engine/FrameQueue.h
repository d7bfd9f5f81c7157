#pragma once
// Runs work that arrives in bursts at most one piece a frame. A piece that arrives when none has
// run this frame runs at once; the others wait, in order, one for each frame that follows. Without
// an engine there are no frames to spread over, and every piece runs at once. What waits is dropped
// with the queue.

#include <cstddef>
#include <deque>
#include <functional>

#include "engine/FrameTask.h"
#include "helpers/Lifetime.h"

namespace ostrel {

class FrameQueue {
public:
  FrameQueue() = default;
  FrameQueue(const FrameQueue&) = delete;
  FrameQueue& operator=(const FrameQueue&) = delete;

  void post(std::function<void()> work);
  [[nodiscard]] std::size_t waiting() const { return waiting_.size(); }

private:
  Step step();

  std::deque<std::function<void()>> waiting_;
  // Runs while this frame or a later one has had its piece; its first step falls in the frame of
  // the piece that started it, which has had its share already.
  FrameTaskPtr task_;
  bool sparedThisFrame_ = false;
  Lifetime lifetime_;
};

}  // namespace ostrel
