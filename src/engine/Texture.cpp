/*
 * Counts the pixel bytes of all textures in one total and collects the ids of destroyed ones.
 * Whatever fills or empties `pixels_` must adjust the total in the same step, or the destructor
 * subtracts the wrong amount.
 */
#include "engine/Texture.h"

#include <utility>

namespace ostrel {
namespace {

// The client runs on one thread, so plain statics serve.
Texture::Id nextId = 1;
std::size_t bytesHeld = 0;
std::vector<Texture::Id>& releasedIds() {
  static std::vector<Texture::Id> ids;
  return ids;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> premultipliedRgba, Reload reload)
    : id_(nextId++), width_(width), height_(height), pixels_(std::move(premultipliedRgba)), reload_(std::move(reload)) {
  bytesHeld += pixels_.size();
}

Texture::Texture(int width, int height, Reload reload)
    : id_(nextId++), width_(width), height_(height), released_(true), reload_(std::move(reload)) {}

Texture::~Texture() {
  bytesHeld -= pixels_.size();
  releasedIds().push_back(id_);
}

const std::vector<std::uint8_t>& Texture::pixels() const {
  if (!released_) return pixels_;
  // Cleared before the call: when `reload_` fails, later calls return the empty vector without
  // trying again, until `changed` or `uploaded` lets go once more.
  released_ = false;
  auto again = reload_();
  // Pixels of another size would have the renderer read past them.
  if (again.size() == byteSize()) pixels_ = std::move(again);
  bytesHeld += pixels_.size();
  return pixels_;
}

void Texture::changed() {
  ++version_;
  if (released_ || !reload_) return;
  bytesHeld -= pixels_.size();
  // Swapping with a temporary frees the memory; `clear` would keep the capacity.
  std::vector<std::uint8_t>().swap(pixels_);
  released_ = true;
}

void Texture::uploaded() const {
  if (!reload_ || released_) return;
  bytesHeld -= pixels_.size();
  std::vector<std::uint8_t>().swap(pixels_);
  released_ = true;
}

std::size_t Texture::byteSize() const {
  if (width_ <= 0 || height_ <= 0) return 0;
  // Widened before multiplying: 30000 x 30000 x 4 is 3.6 billion, past a 32-bit int.
  return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
}

std::size_t Texture::liveBytes() { return bytesHeld; }

std::vector<Texture::Id> Texture::takeReleased() { return std::exchange(releasedIds(), {}); }

}  // namespace ostrel
