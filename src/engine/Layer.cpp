/*
 * Keeps a layer's visuals in drawing order lazily. Insertions gather in a side list and removals
 * only erase the visual's own record of membership; sorted() later sweeps out dead entries, then
 * merges or sorts again. Each insertion takes a fresh order number, stored in both the entry and
 * the visual, and an entry counts only while the two agree.
 */
#include "engine/Layer.h"

#include <algorithm>
#include <iterator>

namespace ostrel {
namespace {

// Priority decides first: priority 1 with order 9 comes before priority 2 with order 3.
bool before(int priorityA, std::uint64_t orderA, int priorityB, std::uint64_t orderB) {
  return priorityA != priorityB ? priorityA < priorityB : orderA < orderB;
}

}  // namespace

// Visuals can outlive the layer and hold a raw pointer to it, which clear() takes out of them.
Layer::~Layer() { clear(); }

void Layer::insert(const PropPtr& prop) {
  if (!prop || contains(*prop)) return;
  const Entry entry{prop, nextOrder_++};
  arrived_.push_back(entry);
  prop->layers_.push_back({this, entry.order});
  prop->changed();
  // Needed besides prop->changed(), which returns early for a visual that is already stale and
  // would leave this layer unmarked.
  markChanged();
}

void Layer::remove(const Prop& prop) {
  // Every visual is made by Prop::create and is never const itself; only the view of it is.
  auto& owners = const_cast<Prop&>(prop).layers_;
  const auto found =
      std::find_if(owners.begin(), owners.end(), [this](const Prop::Membership& held) { return held.layer == this; });
  if (found == owners.end()) return;
  owners.erase(found);
  // The entry itself stays, and keeps the visual alive, until sorted() or clear() drops it; size()
  // subtracts it meanwhile.
  ++gone_;
  markChanged();
}

bool Layer::contains(const Prop& prop) const {
  // A visual knows the few layers holding it; the layer may hold thousands.
  return std::any_of(prop.layers_.begin(), prop.layers_.end(),
                     [this](const Prop::Membership& held) { return held.layer == this; });
}

// A visual inserted, removed and inserted again may have two entries, say with orders 4 and 9. Its
// membership then says 9, so only the second is live.
bool Layer::live(const Entry& entry) const {
  const auto& owners = entry.prop->layers_;
  return std::any_of(owners.begin(), owners.end(),
                     [&](const Prop::Membership& held) { return held.layer == this && held.order == entry.order; });
}

void Layer::clear() {
  for (auto* list : {&entries_, &arrived_}) {
    for (auto& entry : *list) {
      if (!live(entry)) continue;
      auto& owners = entry.prop->layers_;
      owners.erase(std::remove_if(owners.begin(), owners.end(),
                                  [this](const Prop::Membership& held) { return held.layer == this; }),
                   owners.end());
    }
    list->clear();
  }
  gone_ = 0;
  markChanged();
}

std::vector<PropPtr> Layer::props() const {
  std::vector<PropPtr> out;
  out.reserve(size());
  for (const auto& entry : sorted()) out.push_back(entry.prop);
  return out;
}

const std::vector<Layer::Entry>& Layer::sorted() const {
  if (!unsorted_ && arrived_.empty() && gone_ == 0) return entries_;
  const auto order = [](const Entry& a, const Entry& b) {
    return before(a.prop->priority(), a.order, b.prop->priority(), b.order);
  };
  const auto left = [this](const Entry& entry) { return !live(entry); };
  if (gone_ > 0) {
    std::erase_if(entries_, left);
    std::erase_if(arrived_, left);
    gone_ = 0;
  }
  // A new priority can misplace an entry anywhere in entries_, and the merge below needs both
  // halves sorted, so here the whole list is sorted.
  if (unsorted_) {
    entries_.insert(entries_.end(), std::make_move_iterator(arrived_.begin()), std::make_move_iterator(arrived_.end()));
    std::sort(entries_.begin(), entries_.end(), order);
    unsorted_ = false;
  } else if (!arrived_.empty()) {
    // The newcomers are few and come in order of insertion: sorted among themselves, one merge
    // puts each after every older visual of its priority.
    std::stable_sort(arrived_.begin(), arrived_.end(),
                     [](const Entry& a, const Entry& b) { return a.prop->priority() < b.prop->priority(); });
    const auto middle = static_cast<std::ptrdiff_t>(entries_.size());
    entries_.insert(entries_.end(), std::make_move_iterator(arrived_.begin()), std::make_move_iterator(arrived_.end()));
    std::inplace_merge(entries_.begin(), entries_.begin() + middle, entries_.end(), order);
  }
  arrived_.clear();
  return entries_;
}

}  // namespace ostrel
