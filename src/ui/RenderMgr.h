#pragma once
// The one ordered list of layers drawn every frame: the main layer with the full-screen background
// first, then the windows' layers, the overlays' last. The list is the engine's own, changed in place,
// so every change shows on the next frame.
//
// The client owns one manager and makes it current, as it does its engine; widgets reach it through
// `current()`.

#include <functional>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Layer.h"
#include "engine/Prop.h"
#include "engine/Texture.h"
#include "ui/RenderCtx.h"

namespace ostrel {

class RenderMgr {
public:
  // Turns an image path of the package into a texture; null when there is none.
  using ImageLoader = std::function<TexturePtr(std::string_view path)>;

  // `mainLayer` becomes entry 1 of the engine's list, replacing whatever was there, and receives the
  // background visual over the engine's viewport.
  RenderMgr(Engine& engine, LayerPtr mainLayer, ImageLoader loadImage);
  ~RenderMgr();
  RenderMgr(const RenderMgr&) = delete;
  RenderMgr& operator=(const RenderMgr&) = delete;

  [[nodiscard]] static RenderMgr* current();
  static void setCurrent(RenderMgr* manager);

  [[nodiscard]] const LayerPtr& mainLayer() const { return mainLayer_; }

  // Shows a window's layer: a normal one above the windows listed and below the overlays, an overlay
  // above everything. A layer already listed stays where it is. Its context's visuals go into it.
  void addRenderCtx(const RenderCtx& context);
  // Takes the window's layer out of the list; its visuals stay in it, ready for the next show.
  void removeRenderCtx(const RenderCtx& context);
  // Every layer but the main one leaves the list; the background stays.
  void clear();

  // An image of the package; when it cannot be loaded the background stays as it was.
  void setBackground(std::string_view path);
  void setBackground(TexturePtr texture);
  [[nodiscard]] const PropPtr& background() const { return background_; }
  // The part of the background picture (uv, 0..1) that is drawn under a rectangle of the screen.
  [[nodiscard]] Rect backgroundUvUnder(const Rect& onScreen) const;

private:
  Engine& engine_;
  LayerPtr mainLayer_;
  ImageLoader loadImage_;
  PropPtr background_;
};

}  // namespace ostrel
