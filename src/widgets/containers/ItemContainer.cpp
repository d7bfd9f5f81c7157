/*
 * Holds a list of widgets and keeps one of them attached as the shown item, recorded both as a
 * pointer and as a position from 1, with 0 for none. Adding the first item, choosing another and
 * removing the shown one all go through show, which detaches the previous item, fades the
 * container in and attaches the next. The two records must change together, since removals shift
 * positions.
 */
#include "widgets/containers/ItemContainer.h"

#include <algorithm>

#include "ui/Effects.h"

namespace ostrel {
namespace {

// The container fades to far past full colour: its content, which inherits the colour clamped, is
// fully shown almost at once and keeps no dimmed look however the fade is cut short.
constexpr double kShownLevel = 100;
constexpr Seconds kFadeTime{0.2};

}  // namespace

void ItemContainer::initialize(const Record& options) {
  Widget::initialize(options);
  getInputCtx().addProp(rootProp());
}

std::size_t ItemContainer::positionOf(const Widget* item) const {
  const auto it = std::find_if(items_.begin(), items_.end(), [&](const WidgetPtr& held) { return held.get() == item; });
  return it == items_.end() ? 0 : static_cast<std::size_t>(it - items_.begin()) + 1;
}

void ItemContainer::addItem(const WidgetPtr& item) {
  if (!item || destroyed() || positionOf(item.get())) return;
  items_.push_back(item);
  if (items_.size() == 1) {
    setActiveItem(item, 0.0, 0.0);
    return;
  }
  // A later item ends up held but unattached until it is chosen.
  item->attachTo(*this, 0, 0);
  item->detach();
}

bool ItemContainer::setActiveItem(const ItemRef& item, std::optional<double> atX, std::optional<double> atY,
                                  std::optional<std::vector<Link>> attrLinks) {
  std::size_t position = 0;
  if (const auto* index = std::get_if<std::size_t>(&item)) {
    // The second test matters while nothing is shown: activeIndex_ is 0 then, and position 0 would
    // otherwise count as a success.
    if (*index == activeIndex_ && activeIndex_ != 0) return true;
    if (*index < 1 || *index > items_.size()) return false;
    position = *index;
  } else {
    position = positionOf(std::get<WidgetPtr>(item).get());
    if (!position) return false;
  }
  show(position, atX, atY, std::move(attrLinks));
  return true;
}

void ItemContainer::show(std::size_t position, std::optional<double> atX, std::optional<double> atY,
                         std::optional<std::vector<Link>> attrLinks) {
  const auto next = items_[position - 1];
  // An item shown again is not detached first, and one that has moved to another parent is left
  // there.
  if (activeItem_ && activeItem_ != next && activeItem_->parent().get() == this) activeItem_->detach();
  activeItem_ = next;
  activeIndex_ = position;
  // The fade runs on the container, not on the item, so it restarts with each switch.
  Effects::fadeIn(shared_from_this(), kShownLevel, kFadeTime);
  next->attachTo(*this, atX, atY, std::move(attrLinks));
}

bool ItemContainer::removeItem(const ItemRef& item) {
  std::size_t position = 0;
  if (const auto* index = std::get_if<std::size_t>(&item)) {
    position = *index >= 1 && *index <= items_.size() ? *index : 0;
  } else {
    position = positionOf(std::get<WidgetPtr>(item).get());
  }
  if (!position) return false;
  const auto removed = items_[position - 1];
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position - 1));
  if (removed != activeItem_) {
    // Removing position 1 while 3 is shown moves the shown item to position 2 without showing it
    // anew.
    if (position < activeIndex_) --activeIndex_;
    return true;
  }
  // The removed widget is detached and released but not destroyed; that stays with whoever else
  // holds it.
  if (removed->parent().get() == this) removed->detach();
  activeItem_ = nullptr;
  activeIndex_ = 0;
  if (items_.empty()) return true;
  // The list is already shorter here. Removing the shown item 2 of 3 shows the former third, now
  // at 2; removing item 3 of 3 gives min(3, 2), the one before it.
  show(std::min(position, items_.size()), std::nullopt, std::nullopt, std::nullopt);
  return true;
}

void ItemContainer::onActiveState() {
  if (activeItem_) activeItem_->setState(ACTIVE_STATE);
}

void ItemContainer::onInactiveState() {
  if (activeItem_) activeItem_->setState(INACTIVE_STATE);
}

void ItemContainer::destroy() {
  if (destroyed()) return;
  Widget::destroy();
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) (*it)->destroy();
  items_.clear();
  activeItem_ = nullptr;
  activeIndex_ = 0;
}

}  // namespace ostrel
