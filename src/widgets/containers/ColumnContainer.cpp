/*
 * Keeps a list of columns, each paired with the fade last started on it, and attaches a column
 * only when it is chosen or replaces the active one. A switch starts the old column's fade-out and
 * the new one's fade-in together, and the old column is detached when its fade stops. Indexes
 * count from 1, with 0 meaning that no column is active, and a column's place is its zero-based
 * position times the column width.
 */
#include "widgets/containers/ColumnContainer.h"

#include "ui/Effects.h"

namespace ostrel {
namespace {

constexpr Seconds kHideTime{0.01};      // a column added out of sight
constexpr Seconds kFirstShowTime{0.5};  // the first column appearing
constexpr Seconds kSwitchTime{0.3};     // each half of a cross-fade

}  // namespace

void ColumnContainer::initialize(const Record& options) {
  Widget::initialize(options);
  collumnWidthDefault_ = layoutValueOf(options.member("collumnWidth"));
  transformOffsetXDefault_ = layoutValueOf(options.member("transformOffsetX"));
  transformOffsetYDefault_ = layoutValueOf(options.member("transformOffsetY"));
  getInputCtx().addProp(rootProp());
  transform_ = Prop::create();
  transform_->link(Link::Transform, rootProp());
}

void ColumnContainer::calculateDimensions() {
  Widget::calculateDimensions();
  if (width) {
    // Column width and offsets stay 0 until the container's own size is known, and a value that
    // does not resolve to a length counts as 0.
    collumnWidth_ = asLength(resolve(collumnWidthDefault_, *width)).value_or(0);
    transformOffsetX_ = asLength(resolve(transformOffsetXDefault_, *width)).value_or(0);
  }
  if (height) transformOffsetY_ = asLength(resolve(transformOffsetYDefault_, *height)).value_or(0);
}

void ColumnContainer::applyDimensions() {
  Widget::applyDimensions();
  if (transform_)
    transform_->setLocation({static_cast<float>(transformOffsetX_), static_cast<float>(transformOffsetY_)});
}

std::vector<WidgetPtr> ColumnContainer::items() const {
  std::vector<WidgetPtr> out;
  out.reserve(columns_.size());
  for (const auto& column : columns_) out.push_back(column.widget);
  return out;
}

AnimationPtr ColumnContainer::effectOf(const Widget& item) const {
  for (const auto& column : columns_) {
    // A fade that has finished stays stored in its column, so it is reported as none.
    if (column.widget.get() == &item) return column.effect && column.effect->running() ? column.effect : nullptr;
  }
  return nullptr;
}

void ColumnContainer::cancelEffect(Column& column) {
  if (!column.effect) return;
  // The stop handler is dropped before the cancel so that it cannot run: the one set by
  // fadeOutColumn would detach a column that showColumn has just attached again.
  column.effect->clearOnStop();
  column.effect->cancel();
  column.effect = nullptr;
}

void ColumnContainer::addItem(const WidgetPtr& item) {
  if (!item || destroyed()) return;
  // With two columns held and a width of 300, the third goes to 600. Before the first layout the
  // width is 0; attachColumn works the place out again when the column is shown.
  const auto position = static_cast<double>(columns_.size()) * collumnWidth_;
  auto& column = columns_.emplace_back(Column{item, Effects::fadeOut(item, 0, kHideTime)});
  if (item->rootProp()) item->rootProp()->setLocation({static_cast<float>(position), 0});
  if (columns_.size() != 1) return;
  // The first column is the shown one: its fade-in replaces the fade-out at once, so it ends at full colour.
  activeItem_ = item;
  activeItemIndex_ = 1;
  cancelEffect(column);
  column.effect = Effects::fadeIn(item, 1, kFirstShowTime);
}

void ColumnContainer::replaceItem(std::size_t index, const WidgetPtr& item) {
  if (!item || destroyed() || index < 1 || index > columns_.size()) return;
  auto& column = columns_[index - 1];
  cancelEffect(column);
  // This copy keeps the old widget alive after its slot is overwritten, until it has been
  // destroyed.
  const auto old = column.widget;
  column.widget = item;
  if (item->rootProp()) item->rootProp()->setLocation({static_cast<float>((index - 1) * collumnWidth_), 0});
  old->destroy();
  // A replacement out of view is only faded to 0 and stays unattached, while one for the active
  // column is attached at once without a fade-in.
  if (index != activeItemIndex_) {
    column.effect = Effects::fadeOut(item, 0, kHideTime);
    return;
  }
  activeItem_ = item;
  attachColumn(column, index);
}

void ColumnContainer::attachColumn(Column& column, std::size_t index) {
  column.widget->attachTo(*this, static_cast<double>(index - 1) * collumnWidth_, 0);
  if (column.widget->rootProp()) column.widget->rootProp()->link(Link::Transform, transform_);
}

void ColumnContainer::setActiveItem(std::size_t index) {
  if (index < 1 || index > columns_.size()) return;
  auto& next = columns_[index - 1];
  // addItem makes the first column active without attaching it, so choosing the active index again
  // attaches it here. When it is already attached, nothing happens.
  if (index == activeItemIndex_) {
    if (activeItem_ && activeItem_->parent().get() != this) attachColumn(next, index);
    return;
  }
  if (activeItemIndex_ >= 1 && activeItemIndex_ <= columns_.size()) fadeOutColumn(columns_[activeItemIndex_ - 1]);
  showColumn(next, index);
}

void ColumnContainer::fadeOutColumn(Column& column) {
  const auto widget = column.widget;
  // A fading column takes no touches.
  getInputCtx().removeSubCtx(widget.get());
  cancelEffect(column);
  column.effect = Effects::fadeOut(widget, 0, kSwitchTime);
  if (!column.effect) {
    getRenderCtx()->removeSubCtx(widget->getRenderCtx());
    return;
  }
  // The handler holds the widget weakly, so it does not itself keep a replaced column alive. The
  // parent check leaves alone a column that has been attached elsewhere in the meantime.
  column.effect->onStop(lifetime(), [this, weak = WidgetWeak(widget)] {
    const auto faded = weak.lock();
    if (!faded) return;
    getRenderCtx()->removeSubCtx(faded->getRenderCtx());
    if (faded->parent().get() == this) faded->detach();
  });
}

void ColumnContainer::showColumn(Column& column, std::size_t index) {
  activeItem_ = column.widget;
  activeItemIndex_ = index;
  attachColumn(column, index);
  cancelEffect(column);
  column.effect = Effects::fadeIn(column.widget, 1, kSwitchTime);
}

void ColumnContainer::destroy() {
  if (destroyed()) return;
  Widget::destroy();
  // Columns out of view are held without being attached, so each one is destroyed from this list
  // rather than through the widget tree.
  for (auto& column : columns_) {
    cancelEffect(column);
    column.widget->destroy();
  }
  columns_.clear();
  activeItem_ = nullptr;
  activeItemIndex_ = 0;
  if (transform_) transform_->unlinkAll();
}

}  // namespace ostrel
