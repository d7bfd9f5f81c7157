/*
 * Sets up the engine's layer list with the main layer at the bottom, then shows and hides window
 * layers in it and looks after the background picture. The manager keeps no list of its own:
 * whether a window is shown is read from the engine's layers each time. Hiding a window only
 * unlists its layer, so its context can be shown again.
 */
#include "ui/RenderMgr.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/Quad.h"
#include "helpers/Log.h"

namespace ostrel {
namespace {

// Not owned; the destructor clears it only when it still points to the manager being destroyed, so
// a newer current one stays.
RenderMgr* currentManager = nullptr;

bool listed(const Engine& engine, const LayerPtr& layer) {
  const auto& layers = engine.layers();
  return std::find(layers.begin(), layers.end(), layer) != layers.end();
}

}  // namespace

RenderMgr::RenderMgr(Engine& engine, LayerPtr mainLayer, ImageLoader loadImage)
    : engine_(engine), mainLayer_(std::move(mainLayer)), loadImage_(std::move(loadImage)) {
  if (!mainLayer_) mainLayer_ = std::make_shared<Layer>();
  // The bottom entry is replaced; a main layer listed higher up moves there rather than being listed
  // twice, and one that is the bottom entry already stays.
  const auto& layers = engine_.layers();
  // From A, main, B the steps give A, B, then B, then main, B. An empty list has no bottom entry
  // to take out.
  if (layers.empty() || layers.front() != mainLayer_) {
    engine_.removeLayer(*mainLayer_);
    if (!layers.empty()) engine_.removeLayer(*layers.front());
    engine_.insertLayer(0, mainLayer_);
  }

  const auto screen = engine_.viewport();
  // The background covers the screen in its own shape: a screen of another shape than the picture
  // loses the picture's edges rather than seeing it stretched.
  auto backdrop = std::make_shared<Quad>(Rect{0, 0, screen.width(), screen.height()});
  backdrop->setFit(Quad::Fit::Cover);
  background_ = Prop::create(std::move(backdrop));
  mainLayer_->insert(background_);
}

RenderMgr::~RenderMgr() {
  if (currentManager == this) currentManager = nullptr;
}

RenderMgr* RenderMgr::current() { return currentManager; }

void RenderMgr::setCurrent(RenderMgr* manager) { currentManager = manager; }

void RenderMgr::addRenderCtx(const RenderCtx& context) {
  const auto& layer = context.ownLayer();
  // A layer is matched by pointer. On a repeated show, `addToLayer` inserts only visuals not yet
  // attached, such as those listed while no layer was there.
  if (!layer || listed(engine_, layer)) return;
  engine_.addLayer(layer);
  RenderCtx::addToLayer(*layer, context.getRenderTable());
}

void RenderMgr::removeRenderCtx(const RenderCtx& context) {
  if (const auto& layer = context.ownLayer()) engine_.removeLayer(*layer);
}

void RenderMgr::clear() {
  while (engine_.layers().size() > 1) engine_.removeLayer(*engine_.layers().back());
}

void RenderMgr::setBackground(std::string_view path) {
  auto texture = loadImage_ ? loadImage_(path) : nullptr;
  // A missing loader counts as a missing image.
  if (!texture) {
    Log::warning("RenderMgr: no background image at " + std::string(path));
    return;
  }
  setBackground(std::move(texture));
}

void RenderMgr::setBackground(TexturePtr texture) { background_->setTexture(std::move(texture)); }

Rect RenderMgr::backgroundUvUnder(const Rect& onScreen) const {
  const auto& picture = background_->texture();
  const auto* quad = dynamic_cast<const Quad*>(background_->deck().get());
  // Without a picture, or with a deck that is not a quad, the answer is the whole picture.
  if (!picture || !quad) return {0, 0, 1, 1};
  const auto screen = quad->rect();
  const auto placed = Quad::place(quad->fit(), screen, quad->uv(), *picture);
  const Rect& drawn = placed.rect;
  const Rect& uv = placed.uv;
  // Maps linearly from the drawn rectangle to its uv part: drawn x from 0 to 200 with uv from 0.25
  // to 0.75 puts x = 50 at 0.375. Nothing is clamped, so x = -20 gives 0.2.
  const auto u = [&](float x) { return uv.x0 + (x - drawn.x0) / drawn.width() * uv.width(); };
  const auto v = [&](float y) { return uv.y0 + (y - drawn.y0) / drawn.height() * uv.height(); };
  return {u(onScreen.x0), v(onScreen.y0), u(onScreen.x1), v(onScreen.y1)};
}

}  // namespace ostrel
