#include "engine/Layer.h"

#include <algorithm>

namespace ostrel {

Layer::~Layer() { clear(); }

void Layer::insert(const PropPtr& prop) {
  if (!prop || contains(*prop)) return;
  const Entry entry{prop, nextOrder_++};
  if (unsorted_) {
    entries_.push_back(entry);
  } else {
    // The newest of its priority goes after every other of that priority: a sorted list stays sorted
    // without sorting it again.
    const int priority = prop->priority();
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), priority,
                                     [](int p, const Entry& e) { return p < e.prop->priority(); });
    entries_.insert(at, entry);
  }
  prop->layers_.push_back(this);
  prop->changed();
  markChanged();
}

void Layer::remove(const Prop& prop) {
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.prop.get() == &prop; });
  if (found == entries_.end()) return;
  auto& owners = found->prop->layers_;
  owners.erase(std::remove(owners.begin(), owners.end(), this), owners.end());
  entries_.erase(found);
  markChanged();
}

bool Layer::contains(const Prop& prop) const {
  // A visual knows the few layers holding it; the layer may hold thousands.
  return std::find(prop.layers_.begin(), prop.layers_.end(), this) != prop.layers_.end();
}

void Layer::clear() {
  for (auto& entry : entries_) {
    auto& owners = entry.prop->layers_;
    owners.erase(std::remove(owners.begin(), owners.end(), this), owners.end());
  }
  entries_.clear();
  markChanged();
}

std::vector<PropPtr> Layer::props() const {
  std::vector<PropPtr> out;
  out.reserve(entries_.size());
  for (const auto& entry : sorted()) out.push_back(entry.prop);
  return out;
}

const std::vector<Layer::Entry>& Layer::sorted() const {
  if (unsorted_) {
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
      const int pa = a.prop->priority();
      const int pb = b.prop->priority();
      return pa != pb ? pa < pb : a.order < b.order;
    });
    unsorted_ = false;
  }
  return entries_;
}

}  // namespace ostrel
