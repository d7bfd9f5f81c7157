#pragma once
// Pixels that the renderer can draw. The engine owns them; a host's renderer mirrors each texture on
// the GPU under its id, uploads it again when `version` changes and frees it when the draw list
// reports the id released.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ostrel {

class Texture {
public:
  using Id = std::uint64_t;

  Texture(int width, int height, std::vector<std::uint8_t> premultipliedRgba);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  [[nodiscard]] Id id() const { return id_; }
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] std::uint64_t version() const { return version_; }
  [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // For textures that change in place, such as the glyph atlas.
  std::vector<std::uint8_t>& editPixels() {
    ++version_;
    return pixels_;
  }
  // Where the pixels came from (a package path or an image address), shown in the draw list's items.
  void setSource(std::string source) { source_ = std::move(source); }
  [[nodiscard]] const std::string& source() const { return source_; }

  // Bytes of pixels this texture holds.
  [[nodiscard]] std::size_t byteSize() const { return pixels_.size(); }
  // Bytes of pixels held by every live texture.
  [[nodiscard]] static std::size_t liveBytes();

  // Ids of textures destroyed since the last call, for the renderer to free.
  [[nodiscard]] static std::vector<Id> takeReleased();

private:
  Id id_;
  int width_;
  int height_;
  std::uint64_t version_ = 1;
  std::vector<std::uint8_t> pixels_;
  std::string source_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace ostrel
