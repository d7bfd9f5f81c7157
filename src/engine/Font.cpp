#include "engine/Font.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "helpers/Utf8.h"

namespace ostrel {
namespace {

constexpr int kMinAtlasSide = 256;
// An atlas starts as a strip and doubles its height as glyphs fill it: most sizes need only the
// common characters, which fill a fraction of a square atlas.
constexpr int kFirstAtlasHeight = 32;
constexpr int kMaxAtlasHeight = 4096;
constexpr int kPadding = 1;  // keeps linear filtering from picking up a neighbour

int atlasWidthFor(float pixelSize) {
  int side = kMinAtlasSide;
  while (side < pixelSize * 8) side *= 2;
  return side;
}

// The atlas's pixels, white premultiplied by each texel's coverage, are made from the coverage map
// when a renderer asks for them, and let go once it has its copy: the font keeps a byte a texel.
TexturePtr atlasOver(int width, int height, std::shared_ptr<const std::vector<std::uint8_t>> coverage) {
  auto atlas = std::make_shared<Texture>(width, height, [coverage = std::move(coverage)] {
    std::vector<std::uint8_t> pixels(coverage->size() * 4);
    for (std::size_t texel = 0; texel < coverage->size(); ++texel) {
      std::memset(&pixels[texel * 4], (*coverage)[texel], 4);
    }
    return pixels;
  });
  atlas->setSource("glyph atlas");
  atlas->keepFullSize();
  return atlas;
}

}  // namespace

Font::Font(std::unique_ptr<FontFace> face, float pixelSize)
    : face_(std::move(face)), pixelSize_(pixelSize), metrics_(face_->metrics()) {
  startAtlas(atlasWidthFor(pixelSize), kFirstAtlasHeight);
}

void Font::startAtlas(int width, int height) {
  coverage_ = std::make_shared<std::vector<std::uint8_t>>(std::size_t(width) * height, 0);
  atlas_ = atlasOver(width, height, coverage_);
}

const Font::Slot& Font::glyph(char32_t codepoint) {
  if (auto found = slots_.find(codepoint); found != slots_.end()) return found->second;
  const Glyph shape = face_->glyph(codepoint);
  Slot slot{shape.advance, shape.left, shape.top, shape.width, shape.height, 0, 0};
  if (shape.width > 0 && shape.height > 0) place(slot, shape);
  return slots_.emplace(codepoint, slot).first->second;
}

float Font::kerning(char32_t left, char32_t right) const {
  const auto key = (static_cast<std::uint64_t>(left) << 32) | right;
  if (const auto found = kerning_.find(key); found != kerning_.end()) return found->second;
  const float value = face_->kerning(left, right);
  kerning_.emplace(key, value);
  return value;
}

void Font::preload(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const auto decoded = utf8::decode(text, pos);
    glyph(decoded.codepoint);
    pos += decoded.length;
  }
}

float Font::measure(std::string_view text) {
  float width = 0;
  char32_t previous = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto decoded = utf8::decode(text, pos);
    if (previous) width += kerning(previous, decoded.codepoint);
    width += glyph(decoded.codepoint).advance;
    previous = decoded.codepoint;
    pos += decoded.length;
  }
  return width;
}

// Shelf packing: glyphs go left to right along a shelf as tall as its tallest glyph.
void Font::place(Slot& slot, const Glyph& shape) {
  const int width = std::min(shape.width, atlas_->width() - 2 * kPadding);
  if (shelfX_ + width + kPadding > atlas_->width()) {
    shelfX_ = 0;
    shelfY_ += shelfHeight_ + kPadding;
    shelfHeight_ = 0;
  }
  while (shelfY_ + shape.height + kPadding > atlas_->height()) grow();
  slot.atlasX = shelfX_ + kPadding;
  slot.atlasY = shelfY_ + kPadding;
  slot.width = width;
  shelfX_ += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, shape.height);

  const int stride = atlas_->width();
  for (int row = 0; row < shape.height; ++row) {
    std::memcpy(&(*coverage_)[std::size_t(slot.atlasY + row) * stride + slot.atlasX],
                &shape.coverage[std::size_t(row) * shape.width], std::size_t(width));
  }
  atlas_->changed();
}

// A taller atlas keeps every glyph where it was; past the limit the cache starts again, and the old
// atlas lives on until the frame that may still use it has been built.
void Font::grow() {
  const int width = atlas_->width();
  const int height = atlas_->height() * 2;
  if (height > kMaxAtlasHeight) {
    retired_.push_back(atlas_);
    startAtlas(width, atlas_->height());
    slots_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
    return;
  }
  // The retired atlas keeps the map it was made from; the taller one starts from a copy.
  auto taller = std::make_shared<std::vector<std::uint8_t>>(*coverage_);
  taller->resize(std::size_t(width) * height, 0);
  retired_.push_back(atlas_);
  coverage_ = std::move(taller);
  atlas_ = atlasOver(width, height, coverage_);
}

}  // namespace ostrel
