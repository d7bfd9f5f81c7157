#pragma once
// Time spans of the engine. Any std::chrono duration converts: Timer::every(10s, ...), 0.25s.

#include <chrono>

namespace ostrel {

using Seconds = std::chrono::duration<double>;

}  // namespace ostrel
