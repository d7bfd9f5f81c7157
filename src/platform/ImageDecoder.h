#pragma once
// Turns the bytes of a PNG or JPEG file into pixels.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ostrel {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes: RGBA, colour premultiplied by alpha
};

class ImageDecoder {
public:
  // Images larger than this on either side count as undecodable.
  static constexpr int kMaxSide = 8192;

  virtual ~ImageDecoder() = default;
  // Nothing when the bytes are no image this decoder knows, or one of absurd dimensions.
  [[nodiscard]] virtual std::optional<Image> decode(std::span<const std::uint8_t> bytes) const = 0;
};

}  // namespace ostrel
