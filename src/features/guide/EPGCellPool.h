#pragma once
// Programme cells out of use, kept to show other programmes. A fling brings new cells into view on
// every frame, and giving a kept cell another programme costs a fraction of building one from its
// layout. The rows of one grid share one pool; beyond its limit a cell given back is destroyed.

#include <cstddef>
#include <vector>

#include "features/guide/EPGEventCell.h"

namespace ostrel {

class EPGCellPool {
public:
  // Some screens of cells: what a fling or a change of day lets go of is taken again at once.
  static constexpr std::size_t kDefaultLimit = 256;

  explicit EPGCellPool(std::size_t limit = kDefaultLimit) : limit_(limit) {}
  ~EPGCellPool();
  EPGCellPool(const EPGCellPool&) = delete;
  EPGCellPool& operator=(const EPGCellPool&) = delete;

  // A kept cell, else a new one from the layout; `width` pixels wide once attached, showing nothing.
  [[nodiscard]] EPGEventCellPtr take(double width);
  // A cell that has left its row: detached and kept, or destroyed when the pool is full.
  void give(const EPGEventCellPtr& cell);
  // Destroys every kept cell.
  void clear();
  [[nodiscard]] std::size_t size() const { return kept_.size(); }

private:
  std::vector<EPGEventCellPtr> kept_;
  std::size_t limit_;
};

}  // namespace ostrel
