/*
 * Holds buttons whose props all hang from one transform, itself linked to the set's root prop, so
 * a single move scrolls them together. Each button is attached at 0, 0, so they overlap until
 * autoPosition spreads them out.
 */
#include "widgets/containers/ButtonsSet.h"

namespace ostrel {

void ButtonsSet::initialize(const Record& options) {
  Widget::initialize(options);
  gap_ = options.number("gap").value_or(kDefaultGap);
  transform_ = Prop::create();
  transform_->link(Link::Transform, rootProp());
}

void ButtonsSet::addItem(const WidgetPtr& item) {
  if (!item || destroyed()) return;
  item->attachTo(*this, 0, 0);
  if (item->rootProp()) item->rootProp()->link(Link::Transform, transform_);
  // The latest item sets the size used for all of them; one without a height makes it 0.
  itemDim_ = item->height.value_or(0);
  items_.push_back(item);
}

void ButtonsSet::removeItems() {
  while (!items_.empty()) {
    const auto item = items_.back();
    items_.pop_back();
    item->detach();
  }
}

void ButtonsSet::destroy() {
  if (destroyed()) return;
  for (const auto& item : items_) getInputCtx().removeSubCtx(item.get());
  Widget::destroy();
  items_.clear();
  if (transform_) transform_->unlinkAll();
}

}  // namespace ostrel
