/*
 * Drives the trimmer with hand-picked times and counts its callback's runs.
 */
#include "hosts/common/HeapTrimmer.h"

#include <gtest/gtest.h>

namespace ostrel::host {
namespace {

TEST(HeapTrimmer, TrimsOnceAtRestAfterABurstOfFrames) {
  int trims = 0;
  HeapTrimmer trimmer([&trims] { ++trims; });
  const auto draw = [&trimmer](int frames) {
    for (int i = 0; i < frames; ++i) trimmer.frameDrawn();
  };

  draw(HeapTrimmer::kBurstFrames - 1);
  EXPECT_FALSE(trimmer.idle(100, std::nullopt)) << "too few frames";
  // This frame completes the burst. The refusal below does not use it up: the next call, with the
  // timer a full kRestSeconds away, still trims.
  draw(1);
  EXPECT_FALSE(trimmer.idle(100, 100 + HeapTrimmer::kRestSeconds / 2)) << "a timer is due soon";
  EXPECT_TRUE(trimmer.idle(100, 100 + HeapTrimmer::kRestSeconds));
  EXPECT_FALSE(trimmer.idle(101, std::nullopt)) << "once a burst";
  draw(HeapTrimmer::kBurstFrames);
  EXPECT_TRUE(trimmer.idle(102, std::nullopt));
  EXPECT_EQ(trims, 2);
}

}  // namespace
}  // namespace ostrel::host
