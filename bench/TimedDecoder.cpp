#include "bench/TimedDecoder.h"

#include <chrono>

namespace ostrel::bench {

std::optional<Image> TimedDecoder::decode(std::span<const std::uint8_t> bytes) const {
  const auto start = std::chrono::steady_clock::now();
  auto image = decoder_.decode(bytes);
  seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ++decodes_;
  return image;
}

}  // namespace ostrel::bench
