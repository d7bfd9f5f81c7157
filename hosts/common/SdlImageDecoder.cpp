/*
 * Decodes PNG and JPEG bytes into tightly packed RGBA with colour premultiplied by alpha. The
 * format comes from the leading bytes, and the size is read straight from the header before
 * SDL_image is involved. decode() uses that size twice: to refuse a picture before decoding it,
 * and to check the decoded surface.
 */
#include "hosts/common/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstring>
#include <memory>
#include <mutex>

namespace ostrel::host {
namespace {

enum class Format { Png, Jpeg };

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Does no bounds check; callers make sure that `at + width` lies within the bytes. `width` is at
// most 4.
std::uint32_t bigEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value = (value << 8) | bytes[at + i];
  return value;
}

std::optional<ImageSize> pngSize(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kIhdrEnd = 24;  // signature, chunk length and type, width, height
  if (bytes.size() < kIhdrEnd || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  const auto width = bigEndian(bytes, 16, 4);
  const auto height = bigEndian(bytes, 20, 4);
  // Larger values would not fit the int fields of ImageSize.
  if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
  return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

// C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding
// conditioning).
bool isStartOfFrame(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the JPEG segments up to the first start-of-frame, which holds the size.
std::optional<ImageSize> jpegSize(std::span<const std::uint8_t> bytes) {
  // Starts after the two-byte start-of-image marker, which formatOf() has already matched.
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return std::nullopt;
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end of image or scan before any frame
    const std::size_t length = bigEndian(bytes, at + 2, 2);
    if (length < 2) return std::nullopt;
    if (isStartOfFrame(marker)) {
      if (at + 9 > bytes.size()) return std::nullopt;
      // After the marker (2 bytes), length (2) and precision (1) comes the height at +5, then the
      // width at +7.
      return ImageSize{static_cast<int>(bigEndian(bytes, at + 7, 2)), static_cast<int>(bigEndian(bytes, at + 5, 2))};
    }
    // The length counts its own two bytes but not the marker: a length of 16 moves on by 18.
    // Refusing lengths below 2 above keeps the walk on segment bounds.
    at += 2 + length;
  }
  return std::nullopt;
}

std::optional<Format> formatOf(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
    return Format::Png;
  }
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return Format::Jpeg;
  return std::nullopt;
}

void startImageLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::uint8_t premultiply(std::uint8_t colour, std::uint8_t alpha) {
  // Adding 127 rounds to nearest: colour 200 at alpha 128 is (25600 + 127) / 255 = 100.
  return static_cast<std::uint8_t>((colour * alpha + 127) / 255);
}

}  // namespace

std::optional<ImageSize> SdlImageDecoder::peekSize(std::span<const std::uint8_t> bytes) {
  const auto format = formatOf(bytes);
  if (!format) return std::nullopt;
  return *format == Format::Png ? pngSize(bytes) : jpegSize(bytes);
}

std::optional<Image> SdlImageDecoder::decode(std::span<const std::uint8_t> bytes) const {
  const auto format = formatOf(bytes);
  const auto size = peekSize(bytes);
  if (!format || !size) return std::nullopt;
  // Tested on the header's numbers, so an oversized picture is turned away before memory for its
  // pixels is taken.
  if (size->width <= 0 || size->height <= 0 || size->width > kMaxSide || size->height > kMaxSide) return std::nullopt;

  startImageLibrary();
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!stream) return std::nullopt;
  // The 1 hands the stream to SDL_image, which closes it whether or not the load succeeds.
  Surface loaded(IMG_LoadTyped_RW(stream, 1, *format == Format::Png ? "PNG" : "JPG"));
  if (!loaded) return std::nullopt;
  // Most pictures with alpha load as RGBA already; only the others need a converted copy.
  Surface rgba(loaded->format->format == SDL_PIXELFORMAT_RGBA32
                   ? loaded.release()
                   : SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  // Also catches a failed conversion, which gives null.
  if (!rgba || rgba->w != size->width || rgba->h != size->height) return std::nullopt;

  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  const auto rowBytes = static_cast<std::size_t>(image.width) * 4;
  image.pixels.resize(rowBytes * static_cast<std::size_t>(image.height));
  if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
  for (int y = 0; y < image.height; ++y) {
    // Surface rows may be padded, so the source steps by pitch while the output steps by rowBytes.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    std::uint8_t* out = image.pixels.data() + static_cast<std::size_t>(y) * rowBytes;
    for (std::size_t x = 0; x < rowBytes; x += 4) {
      const std::uint8_t alpha = row[x + 3];
      if (alpha == 255) {  // most pixels: nothing to scale
        std::memcpy(out + x, row + x, 4);
        continue;
      }
      out[x] = premultiply(row[x], alpha);
      out[x + 1] = premultiply(row[x + 1], alpha);
      out[x + 2] = premultiply(row[x + 2], alpha);
      out[x + 3] = alpha;
    }
  }
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
  return image;
}

}  // namespace ostrel::host
