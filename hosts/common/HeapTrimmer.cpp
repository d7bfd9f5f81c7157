/*
 * Counts drawn frames and runs the trim function at rest; the count restarts only with a trim, so
 * a burst followed by a short sleep stays pending.
 */
#include "hosts/common/HeapTrimmer.h"

#include <cstdlib>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ostrel::host {
namespace {

void trimHeap() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

}  // namespace

HeapTrimmer::HeapTrimmer(std::function<void()> trim) : trim_(trim ? std::move(trim) : trimHeap) {}

bool HeapTrimmer::idle(double now, std::optional<double> wakeup) {
  if (frames_ < kBurstFrames) return false;
  // No wakeup at all counts as rest.
  if (wakeup && *wakeup - now < kRestSeconds) return false;
  frames_ = 0;
  trim_();
  return true;
}

}  // namespace ostrel::host
