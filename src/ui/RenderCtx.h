#pragma once
// What one widget draws: its own visuals first, then the tables of its children's contexts, shared
// rather than copied, so that a whole subtree enters or leaves a layer in one step. A window's
// context also owns the window's layer; every other context draws into its nearest ancestor's.
//
// Positions given to addProp and addSubCtx count from 1: own visuals among own visuals, children
// among children.

#include <cstddef>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/Layer.h"
#include "engine/Prop.h"

namespace ostrel {

struct RenderTable;
using RenderTablePtr = std::shared_ptr<RenderTable>;

// One entry of a context's table: a visual of its own or a child's whole table.
using RenderEntry = std::variant<PropPtr, RenderTablePtr>;

struct RenderTable {
  std::vector<RenderEntry> entries;
};

class RenderCtx;
using RenderCtxPtr = std::shared_ptr<RenderCtx>;

class RenderCtx : public std::enable_shared_from_this<RenderCtx> {
public:
  [[nodiscard]] static RenderCtxPtr create();
  RenderCtx(const RenderCtx&) = delete;
  RenderCtx& operator=(const RenderCtx&) = delete;

  // Gives this context a layer of its own. Visuals already listed go in when the window is shown.
  void addLayer();
  [[nodiscard]] const LayerPtr& ownLayer() const { return layer_; }
  // The own layer, else the nearest ancestor's; null when there is none.
  [[nodiscard]] LayerPtr getLayer() const;
  // The context whose table holds this one's; null for a window's or a detached widget's.
  [[nodiscard]] RenderCtxPtr parent() const { return parent_.lock(); }

  // After the own visuals, or at `position` when it names one of them. A null visual is ignored.
  void addProp(const PropPtr& prop, std::optional<int> position = std::nullopt);
  void removeProp(const PropPtr& prop);
  // After the children, or at `position` among them when it names one. A child is held as often as
  // it is added. A null child, or one that would hold this context, is ignored.
  void addSubCtx(const RenderCtxPtr& child, std::optional<int> position = std::nullopt);
  // Takes every entry of `child` out; its own table stays as it is.
  void removeSubCtx(const RenderCtxPtr& child);

  [[nodiscard]] const RenderTable& getRenderTable() const { return *table_; }
  [[nodiscard]] std::size_t getLastPropIndex() const { return lastPropIndex_; }

  // Every visual of `table`, at any depth, not yet in a layer goes into `layer`.
  static void addToLayer(Layer& layer, const RenderTable& table);
  // Every visual of `table`, at any depth, that is in a layer comes out of `layer`.
  static void removeFromLayer(Layer& layer, const RenderTable& table);

private:
  RenderCtx() = default;
  [[nodiscard]] std::size_t toOffset(std::optional<int> position, std::size_t count) const;

  RenderTablePtr table_ = std::make_shared<RenderTable>();
  std::size_t lastPropIndex_ = 0;
  LayerPtr layer_;
  std::weak_ptr<RenderCtx> parent_;
};

}  // namespace ostrel
