#include "ui/RenderMgr.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/Quad.h"
#include "helpers/Log.h"

namespace ostrel {
namespace {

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
  if (layers.empty() || layers.front() != mainLayer_) {
    engine_.removeLayer(*mainLayer_);
    if (!layers.empty()) engine_.removeLayer(*layers.front());
    engine_.insertLayer(0, mainLayer_);
  }

  const auto screen = engine_.viewport();
  background_ = Prop::create(std::make_shared<Quad>(Rect{0, 0, screen.width(), screen.height()}));
  mainLayer_->insert(background_);
}

RenderMgr::~RenderMgr() {
  if (currentManager == this) currentManager = nullptr;
}

RenderMgr* RenderMgr::current() { return currentManager; }

void RenderMgr::setCurrent(RenderMgr* manager) { currentManager = manager; }

void RenderMgr::addRenderCtx(const RenderCtx& context) {
  const auto& layer = context.ownLayer();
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
  if (!texture) {
    Log::warning("RenderMgr: no background image at " + std::string(path));
    return;
  }
  setBackground(std::move(texture));
}

void RenderMgr::setBackground(TexturePtr texture) { background_->setTexture(std::move(texture)); }

}  // namespace ostrel
