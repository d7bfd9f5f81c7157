/*
 * Keeps each widget's list of visuals and child tables in step with the layer that draws them.
 * `lastPropIndex_` splits the list: own visuals before it, child tables from it on. Child tables
 * are shared by pointer, so what a child adds later shows in its ancestors' tables too, and
 * `parent_` leads up to the nearest layer. The attached flag on a visual keeps it from being
 * inserted into a layer twice.
 */
#include "ui/RenderCtx.h"

#include <algorithm>

namespace ostrel {
namespace {

// Compares tables by address, not by content. The recursion ends because `addSubCtx` refuses a
// child that would close a loop.
bool holds(const RenderTable& table, const RenderTable& wanted) {
  if (&table == &wanted) return true;
  return std::any_of(table.entries.begin(), table.entries.end(), [&](const RenderEntry& entry) {
    const auto* child = std::get_if<RenderTablePtr>(&entry);
    return child && holds(**child, wanted);
  });
}

bool isTable(const RenderEntry& entry, const RenderTablePtr& table) {
  const auto* child = std::get_if<RenderTablePtr>(&entry);
  return child && *child == table;
}

}  // namespace

RenderCtxPtr RenderCtx::create() { return RenderCtxPtr(new RenderCtx()); }

void RenderCtx::addLayer() { layer_ = std::make_shared<Layer>(); }

LayerPtr RenderCtx::getLayer() const {
  if (layer_) return layer_;
  const auto up = parent();
  return up ? up->getLayer() : nullptr;
}

// A position below 1 counts as 1; past the end, or absent, means at the end.
std::size_t RenderCtx::toOffset(std::optional<int> position, std::size_t count) const {
  if (!position) return count;
  // Raised to 1 before the cast, since a negative number would wrap to a huge offset. With 3
  // entries, position 0 gives offset 0 and position 5 gives 3.
  const auto offset = static_cast<std::size_t>(std::max(*position, 1) - 1);
  return std::min(offset, count);
}

void RenderCtx::addProp(const PropPtr& prop, std::optional<int> position) {
  if (!prop) return;
  // Counted among own visuals only, so a new one never lands behind a child table: with 2 visuals
  // and 1 child, no position gives offset 2 and the child moves to 3.
  const auto at = toOffset(position, lastPropIndex_);
  table_->entries.insert(table_->entries.begin() + std::ptrdiff_t(at), prop);
  ++lastPropIndex_;
  const auto layer = getLayer();
  if (!layer || prop->attachedToLayer()) return;
  layer->insert(prop);
  prop->setAttachedToLayer(true);
}

void RenderCtx::removeProp(const PropPtr& prop) {
  if (!prop) return;
  auto& entries = table_->entries;
  const auto own = entries.begin() + std::ptrdiff_t(lastPropIndex_);
  const auto found = std::find_if(entries.begin(), own, [&](const RenderEntry& entry) {
    const auto* visual = std::get_if<PropPtr>(&entry);
    return visual && *visual == prop;
  });
  if (found != own) {
    entries.erase(found);
    // Moves with the erase, or the boundary would take in the first child table.
    --lastPropIndex_;
  }
  // Out of the nearest layer even when another context held it: a visual is in one layer at most.
  const auto layer = getLayer();
  if (!layer) return;
  layer->remove(*prop);
  prop->setAttachedToLayer(false);
}

void RenderCtx::addSubCtx(const RenderCtxPtr& child, std::optional<int> position) {
  // A context that holds this one, at any depth, would make the table its own ancestor.
  if (!child || holds(*child->table_, *table_)) return;
  const auto children = table_->entries.size() - lastPropIndex_;
  // With 2 own visuals and 3 children, position 2 gives 2 + 1 = 3, just before the second child.
  const auto at = lastPropIndex_ + toOffset(position, children);
  table_->entries.insert(table_->entries.begin() + std::ptrdiff_t(at), child->table_);
  if (const auto layer = getLayer()) addToLayer(*layer, *child->table_);
  // The latest parent wins when a child is added to several. The link is weak, so a child does not
  // keep its parent alive.
  child->parent_ = weak_from_this();
}

void RenderCtx::removeSubCtx(const RenderCtxPtr& child) {
  if (!child) return;
  auto& entries = table_->entries;
  const auto first = entries.begin() + std::ptrdiff_t(lastPropIndex_);
  // The search starts behind the own visuals, so `lastPropIndex_` stays right however many entries
  // go.
  entries.erase(std::remove_if(first, entries.end(), [&](const RenderEntry& e) { return isTable(e, child->table_); }),
                entries.end());
  if (const auto layer = getLayer()) removeFromLayer(*layer, *child->table_);
  // A child since added elsewhere keeps its new parent.
  if (child->parent() == shared_from_this()) child->parent_.reset();
}

void RenderCtx::addToLayer(Layer& layer, const RenderTable& table) {
  for (const auto& entry : table.entries) {
    if (const auto* child = std::get_if<RenderTablePtr>(&entry)) {
      addToLayer(layer, **child);
      continue;
    }
    const auto& prop = std::get<PropPtr>(entry);
    // A table held twice is walked twice; the flag makes the second walk skip its visuals.
    if (prop->attachedToLayer()) continue;
    layer.insert(prop);
    prop->setAttachedToLayer(true);
  }
}

void RenderCtx::removeFromLayer(Layer& layer, const RenderTable& table) {
  for (const auto& entry : table.entries) {
    if (const auto* child = std::get_if<RenderTablePtr>(&entry)) {
      removeFromLayer(layer, **child);
      continue;
    }
    const auto& prop = std::get<PropPtr>(entry);
    if (!prop->attachedToLayer()) continue;
    layer.remove(*prop);
    prop->setAttachedToLayer(false);
  }
}

}  // namespace ostrel
