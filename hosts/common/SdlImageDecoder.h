#pragma once
// PNG and JPEG pictures through SDL_image, as premultiplied RGBA. The size is read from the file's header
// first, so a picture claiming absurd dimensions is refused before any pixel memory is taken.
// Safe to use from several threads at once.

#include <optional>
#include <span>

#include "platform/ImageDecoder.h"

namespace ostrel::host {

struct ImageSize {
  int width = 0;
  int height = 0;
};

class SdlImageDecoder final : public ImageDecoder {
public:
  [[nodiscard]] std::optional<Image> decode(std::span<const std::uint8_t> bytes) const override;

  // The dimensions a PNG or JPEG header gives; nothing when the bytes are neither or the header is cut.
  [[nodiscard]] static std::optional<ImageSize> peekSize(std::span<const std::uint8_t> bytes);
};

}  // namespace ostrel::host
