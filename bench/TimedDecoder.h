#pragma once
// The host's picture decoder, timed, so that a benchmark can tell how much of a frame went into
// decoding pictures.

#include <cstddef>
#include <utility>

#include "hosts/common/SdlImageDecoder.h"
#include "platform/ImageDecoder.h"

namespace ostrel::bench {

class TimedDecoder final : public ImageDecoder {
public:
  [[nodiscard]] std::optional<Image> decode(std::span<const std::uint8_t> bytes) const override;
  // Seconds spent decoding since the last call.
  double takeSeconds() { return std::exchange(seconds_, 0.0); }
  [[nodiscard]] std::size_t decodes() const { return decodes_; }

private:
  host::SdlImageDecoder decoder_;
  mutable double seconds_ = 0;
  mutable std::size_t decodes_ = 0;
};

}  // namespace ostrel::bench
