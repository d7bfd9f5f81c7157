#pragma once
// One frame as plain data: triangles in screen pixels grouped into batches by texture, in drawing
// order. A host's renderer draws it; tests and the driver read it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Texture.h"

namespace ostrel {

// Laid out like SDL_Vertex, so a renderer can hand the array over unchanged.
struct Vertex {
  float x = 0;
  float y = 0;
  std::uint8_t r = 255;  // colour premultiplied by alpha
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;
  float u = 0;
  float v = 0;
};

struct DrawBatch {
  const Texture* texture = nullptr;  // null: untextured, the vertex colour alone
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

// What the user would see of one visual, for tests and the driver's `view`.
struct DrawItem {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
  std::string text;   // a text box's text
  std::string image;  // package path or address of the image
  // The part of the image's own pixels drawn over the box: the box's shape and its size beside these
  // tell whether a picture kept its shape and how far it was enlarged. A nine-patch has none, since it
  // is made to be stretched.
  float texelWidth = 0;
  float texelHeight = 0;
  // A text's ink: the box its glyphs cover, which a text box's own box may exceed by far. Empty when
  // nothing is inked (no text, or only spaces).
  float inkX = 0;
  float inkY = 0;
  float inkW = 0;
  float inkH = 0;
};

struct DrawList {
  std::vector<Vertex> vertices;
  std::vector<std::int32_t> indices;
  std::vector<DrawBatch> batches;
  std::vector<DrawItem> items;
  std::vector<Texture::Id> released;  // textures to free before drawing

  void clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    items.clear();
    released.clear();
  }
};

}  // namespace ostrel
