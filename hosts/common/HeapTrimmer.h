#pragma once
// Hands the memory that a burst of work freed back to the system once the main loop comes to rest.
// The C library keeps freed heap for reuse, so what the start-up, a change of screen or the graphics
// driver's shader compiles let go of would otherwise stay resident for as long as the program runs.
// It trims once a burst, when the loop is about to sleep for a while, never frame by frame.

#include <functional>
#include <optional>

namespace ostrel::host {

class HeapTrimmer {
public:
  // Fewer frames than these since the last trim free too little to be worth a walk of the heap.
  static constexpr int kBurstFrames = 10;
  // A sleep at least this long, with nothing in flight, is rest.
  static constexpr double kRestSeconds = 0.5;

  // `trim` gives the freed memory back; by default the C library's own trim, where it has one.
  explicit HeapTrimmer(std::function<void()> trim = {});

  void frameDrawn() { ++frames_; }
  // The loop has no frame to draw and no request or picture under way; `wakeup` is the client's next
  // one, in the same seconds as `now`. Trims when that is rest after a burst; whether it did.
  bool idle(double now, std::optional<double> wakeup);

private:
  std::function<void()> trim_;
  int frames_ = 0;
};

}  // namespace ostrel::host
