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

Texture::Texture(int width, int height, std::vector<std::uint8_t> premultipliedRgba)
    : id_(nextId++), width_(width), height_(height), pixels_(std::move(premultipliedRgba)) {
  bytesHeld += pixels_.size();
}

Texture::~Texture() {
  bytesHeld -= pixels_.size();
  releasedIds().push_back(id_);
}

std::size_t Texture::liveBytes() { return bytesHeld; }

std::vector<Texture::Id> Texture::takeReleased() { return std::exchange(releasedIds(), {}); }

}  // namespace ostrel
