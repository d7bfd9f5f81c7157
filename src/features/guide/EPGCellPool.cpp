/*
 * Reuses programme cells last in, first out: take() prefers the cell given back most recently and
 * otherwise asks the layout loader, so it returns null when there is no loader.
 */
#include "features/guide/EPGCellPool.h"

#include "ui/LayoutLoader.h"

namespace ostrel {

EPGCellPool::~EPGCellPool() { clear(); }

EPGEventCellPtr EPGCellPool::take(double width) {
  if (!kept_.empty()) {
    auto cell = std::move(kept_.back());
    kept_.pop_back();
    cell->widthDefault = width;
    return cell;
  }
  auto* loader = LayoutLoader::current();
  if (!loader) return nullptr;
  return loader->load<EPGEventCell>("EPGEvent", std::nullopt, Record(nlohmann::json{{"width", width}}));
}

void EPGCellPool::give(const EPGEventCellPtr& cell) {
  if (!cell) return;
  cell->detach();
  // A cell already destroyed must not be kept, or take() would hand it out again.
  if (kept_.size() >= limit_ || cell->destroyed()) {
    cell->destroy();
    return;
  }
  cell->recycle();
  kept_.push_back(cell);
}

void EPGCellPool::clear() {
  for (const auto& cell : kept_) cell->destroy();
  kept_.clear();
}

}  // namespace ostrel
