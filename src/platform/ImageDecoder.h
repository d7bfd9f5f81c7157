#pragma once
// Turns the bytes of a PNG or JPEG file into pixels, either at once or, where the host has threads to
// spare, off the client's thread with the result handed back between frames.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ostrel {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes: RGBA, colour premultiplied by alpha
};

class ImageDecoder {
public:
  using Decoded = std::function<void(std::optional<Image>)>;

  // Images larger than this on either side count as undecodable.
  static constexpr int kMaxSide = 8192;

  virtual ~ImageDecoder() = default;
  // Nothing when the bytes are no image this decoder knows, or one of absurd dimensions.
  [[nodiscard]] virtual std::optional<Image> decode(std::span<const std::uint8_t> bytes) const = 0;

  // What `decode` gives of `bytes` (never null), handed to `done` once on the client's thread between frames, the way
  // HTTP replies come. A host that decodes in the background wakes its loop when a result waits, and drops what is
  // still out, without calling back, when the decoder goes. This one decodes at once and calls `done` before it
  // returns.
  virtual void decodeLater(std::shared_ptr<const std::string> bytes, Decoded done) {
    done(decode({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}));
  }
};

}  // namespace ostrel
