/*
 * Passes pictures on to the inner decoder and adds the steady-clock time of each call to a total
 * that takeSeconds empties.
 */
#include "bench/TimedDecoder.h"

#include <chrono>
#include <memory>

namespace ostrel::bench {
namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

}  // namespace

std::optional<Image> TimedDecoder::decode(std::span<const std::uint8_t> bytes) const {
  const auto start = Clock::now();
  auto image = inner_.decode(bytes);
  seconds_ += since(start);
  ++decodes_;
  return image;
}

void TimedDecoder::decodeLater(std::shared_ptr<const std::string> bytes, Decoded done) {
  const auto start = Clock::now();
  // A decoder that decodes at once calls back inside the hand-over; what the callback does is not decoding.
  const auto handingOver = std::make_shared<bool>(true);
  // Shared, as the callback may run after this call has returned.
  const auto inCallback = std::make_shared<double>(0);
  inner_.decodeLater(std::move(bytes), [handingOver, inCallback, done = std::move(done)](std::optional<Image> image) {
    const auto called = Clock::now();
    done(std::move(image));
    if (*handingOver) *inCallback += since(called);
  });
  *handingOver = false;
  // With 5 ms in the call, 3 of them in done, 2 ms are added; a later callback finds handingOver
  // false and changes nothing.
  seconds_ += since(start) - *inCallback;
  ++decodes_;
}

}  // namespace ostrel::bench
