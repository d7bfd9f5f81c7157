#pragma once
// A drawing layer on the screen's viewport: the visuals it holds are drawn by ascending priority, and
// visuals of equal priority in the order they were inserted. An overlay layer is drawn above every
// normal layer of the engine's list.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Prop.h"

namespace ostrel {

class Layer {
public:
  Layer() = default;
  ~Layer();
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  // Inserting a visual that is already held changes nothing. Both take effect at once for
  // `contains` and `size`; the drawing order is brought up to date when it is next asked for, so
  // that a screen of visuals entering and leaving costs one pass over the layer, not one each.
  void insert(const PropPtr& prop);
  void remove(const Prop& prop);
  [[nodiscard]] bool contains(const Prop& prop) const;
  [[nodiscard]] std::size_t size() const { return entries_.size() + arrived_.size() - gone_; }
  void clear();

  void setOverlay(bool overlay) { overlay_ = overlay; }
  [[nodiscard]] bool overlay() const { return overlay_; }

  // The visuals in drawing order.
  [[nodiscard]] std::vector<PropPtr> props() const;

  // Whether anything drawn in this layer changed since the last frame.
  [[nodiscard]] bool changed() const { return changed_; }

private:
  friend class Prop;
  friend class Engine;
  struct Entry {
    PropPtr prop;
    std::uint64_t order;
  };
  void markChanged() { changed_ = true; }
  void markUnsorted() {
    unsorted_ = true;
    changed_ = true;
  }
  const std::vector<Entry>& sorted() const;
  // Whether the visual still holds this entry's place in this layer.
  [[nodiscard]] bool live(const Entry& entry) const;

  mutable std::vector<Entry> entries_;  // in drawing order while nothing is unsorted
  mutable std::vector<Entry> arrived_;  // inserted since, in order of insertion
  mutable std::size_t gone_ = 0;        // entries of either list whose visual has left
  mutable bool unsorted_ = false;
  std::uint64_t nextOrder_ = 0;
  bool overlay_ = false;
  bool changed_ = true;
};

using LayerPtr = std::shared_ptr<Layer>;

}  // namespace ostrel
