#pragma once
// Counts taps for real touches, which SDL reports without a tap count: a down soon after the last
// one and close to it is the next tap of a series.

#include <cstdint>

namespace ostrel::host {

class TapCounter {
public:
  static constexpr std::uint32_t kSeriesMs = 400;  // longest pause between two taps of a series
  static constexpr float kSlopPixels = 24;         // farthest a later tap may land from the first

  // The tap count of a down at this time and place.
  int down(std::uint32_t timeMs, float x, float y);
  // The count that the release of the current touch reports.
  [[nodiscard]] int count() const { return count_; }

private:
  int count_ = 0;
  std::uint32_t lastDownMs_ = 0;
  float lastX_ = 0;
  float lastY_ = 0;
};

}  // namespace ostrel::host
