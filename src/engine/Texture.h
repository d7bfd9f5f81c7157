#pragma once
// Pixels that the renderer can draw. The engine owns them; a host's renderer mirrors each texture on
// the GPU under its id, uploads it again when `version` changes and frees it when the draw list
// reports the id released.
//
// Who holds the pixels: a texture keeps them until a renderer has its own copy. One that can make
// its pixels again (a picture whose file is still at hand, or the glyph atlas, made from its font's
// coverage map; given a `Reload`) then lets go of them when the renderer reports the upload
// (`uploaded`), so that a picture is not held twice; whoever asks for the pixels next (a renderer
// made anew, a second one, a test) gets them made again. A texture without a way back always keeps
// them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ostrel {

class Texture {
public:
  using Id = std::uint64_t;
  // Makes the pixels again: width * height * 4 bytes, or none when they cannot be had any more.
  using Reload = std::function<std::vector<std::uint8_t>()>;

  Texture(int width, int height, std::vector<std::uint8_t> premultipliedRgba, Reload reload = {});
  // Pixels that `reload` makes when they are first asked for.
  Texture(int width, int height, Reload reload);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  [[nodiscard]] Id id() const { return id_; }
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] std::uint64_t version() const { return version_; }
  // Made again first when the texture has let go of them; empty when that failed.
  [[nodiscard]] const std::vector<std::uint8_t>& pixels() const;
  // What `Reload` makes has changed, as when a glyph is added to the atlas: the version moves on and
  // pixels made before are let go. A texture without a `Reload` keeps its pixels.
  void changed();
  // A renderer holds a copy of the current version now: a texture that can make its pixels again
  // lets go of them.
  void uploaded() const;
  [[nodiscard]] bool holdsPixels() const { return !released_; }
  [[nodiscard]] bool canMakePixelsAgain() const { return static_cast<bool>(reload_); }
  // Never copied to the GPU smaller than it is, however small it is drawn: its texels are packed
  // shapes, such as glyphs, that a halving would blur into each other.
  void keepFullSize() { keepFullSize_ = true; }
  [[nodiscard]] bool keepsFullSize() const { return keepFullSize_; }
  // Where the pixels came from (a package path or an image address), shown in the draw list's items.
  void setSource(std::string source) { source_ = std::move(source); }
  [[nodiscard]] const std::string& source() const { return source_; }

  // Bytes of the picture's pixels, width * height * 4, wherever they are held.
  [[nodiscard]] std::size_t byteSize() const;
  // Bytes of pixels held in memory by every live texture; those only a renderer holds count not.
  [[nodiscard]] static std::size_t liveBytes();

  // Ids of textures destroyed since the last call, for the renderer to free.
  [[nodiscard]] static std::vector<Id> takeReleased();

private:
  Id id_;
  int width_;
  int height_;
  std::uint64_t version_ = 1;
  // A cache of what `reload_` makes while the texture can make them again; see the header comment.
  mutable std::vector<std::uint8_t> pixels_;
  mutable bool released_ = false;
  bool keepFullSize_ = false;
  Reload reload_;
  std::string source_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace ostrel
