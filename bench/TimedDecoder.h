#pragma once
// The host's picture decoder, timed on the client's thread, so that a benchmark can tell how much of a
// frame went into decoding pictures there, or into handing them to a decoder that works elsewhere.

#include <cstddef>
#include <utility>

#include "platform/ImageDecoder.h"

namespace ostrel::bench {

class TimedDecoder final : public ImageDecoder {
public:
  explicit TimedDecoder(ImageDecoder& inner) : inner_(inner) {}

  [[nodiscard]] std::optional<Image> decode(std::span<const std::uint8_t> bytes) const override;
  void decodeLater(std::shared_ptr<const std::string> bytes, Decoded done) override;
  // Seconds the client's thread spent in the decoder since the last call.
  double takeSeconds() { return std::exchange(seconds_, 0.0); }
  // Pictures decoded at once or handed over.
  [[nodiscard]] std::size_t decodes() const { return decodes_; }

private:
  ImageDecoder& inner_;
  mutable double seconds_ = 0;
  mutable std::size_t decodes_ = 0;
};

}  // namespace ostrel::bench
