#pragma once
// A picture of W x H pixels drawn by the same renderer as a window's, for pictures of a frame taken
// without a display. GL starts only when the first picture is asked for.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/DrawList.h"
#include "platform/ImageDecoder.h"

#include "hosts/common/SdlRenderer.h"

namespace ostrel::host {

class OffscreenCanvas {
public:
  OffscreenCanvas(int width, int height);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  // Clears to `ground` and draws the list; nothing when GL cannot start (error() says why).
  // The pixels are RGBA as they stand in the target, row after row from the top.
  [[nodiscard]] std::optional<Image> render(const DrawList& list, Rgba8 ground = {});
  // Renders the list and writes it as a PNG file; false when it could not (error() says why).
  bool savePng(const DrawList& list, const std::filesystem::path& file, Rgba8 ground = {});

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] bool started() const { return gpu_ != nullptr; }
  [[nodiscard]] const std::string& error() const { return error_; }
  // Null until the first picture.
  [[nodiscard]] SdlRenderer* renderer() const;

private:
  struct Gpu;
  bool start();

  int width_;
  int height_;
  std::unique_ptr<Gpu> gpu_;
  std::string error_;
};

}  // namespace ostrel::host
