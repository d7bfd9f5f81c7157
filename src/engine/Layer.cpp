#include "engine/Layer.h"

#include <algorithm>

namespace ostrel {

Layer::~Layer() { clear(); }

void Layer::insert(const PropPtr& prop) {
  if (!prop || contains(*prop)) return;
  entries_.push_back({prop, nextOrder_++});
  prop->layers_.push_back(this);
  prop->changed();
  markUnsorted();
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
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.prop.get() == &prop; });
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
