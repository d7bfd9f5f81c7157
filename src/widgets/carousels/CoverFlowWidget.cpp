/*
 * Follows one tree node at a time and fills a fixed set of slots from it. setDataSource registers
 * the row as a listener and raises dataSourceChanged_; the next itemsChanged lowers the flag and,
 * for a leaf node, hands the children to addCovers, which asks ResourceMgr for their textures. The
 * texture callbacks compare the node id they were started with to currentId_, then end in
 * addCoverWithTexture or give the reference back. An active slot holds a reference on its url
 * until the cover is replaced, cleared or destroyed.
 */
#include "widgets/carousels/CoverFlowWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/Quad.h"
#include "ui/ResourceMgr.h"

namespace ostrel {

void CoverFlowWidget::initialize(const Record& options) {
  Widget::initialize(options);
  itemWidthDefault = layoutValueOf(options.member("itemWidth"));
  itemHeightDefault = layoutValueOf(options.member("itemHeight"));
  itemSpacingDefault = layoutValueOf(options.member("itemSpacing"));
  itemWidth = asLength(itemWidthDefault).value_or(0);
  itemHeight = asLength(itemHeightDefault).value_or(0);
  fallback_ = options.text("defaultTexture");
  getInputCtx().addProp(rootProp());
}

void CoverFlowWidget::calculateDimensions() {
  Widget::calculateDimensions();
  // A slot size that does not resolve keeps its last value, while an unresolved spacing falls back
  // to 0.
  if (width) itemWidth = asLength(resolve(itemWidthDefault, *width)).value_or(itemWidth);
  if (height) itemHeight = asLength(resolve(itemHeightDefault, *height)).value_or(itemHeight);
  if (width) itemSpacing = asLength(resolve(itemSpacingDefault, *width)).value_or(0);
}

void CoverFlowWidget::applyDimensions() {
  Widget::applyDimensions();
  // The slots follow the slot size of every layout pass.
  for (const auto& cover : covers_) placeSlot(*cover.slot, cover.index);
}

void CoverFlowWidget::placeSlot(Widget& slot, int index) const {
  // Half the spacing goes on either side of a slot. With itemWidth 100 and itemSpacing 10, slot 3
  // is 90 wide and starts at 205. A spacing wider than the slot gives width 0 rather than a
  // negative one.
  slot.widthDefault = std::max(itemWidth - itemSpacing, 0.0);
  slot.heightDefault = itemHeight;
  slot.offsetXDefault = itemWidth * (index - 1) + itemSpacing / 2;
}

void CoverFlowWidget::buildSlots() {
  covers_.reserve(kSlots);
  for (int i = 1; i <= kSlots; ++i) {
    auto slot = Widget::create<Widget>(Record());
    placeSlot(*slot, i);
    covers_.push_back({slot, false, i, {}});
    slot->attachTo(*this);
  }
}

std::shared_ptr<TreeNodeListenerInterface> CoverFlowWidget::asListener() {
  // The pointer shares ownership with the widget's own shared_ptr and merely points at its
  // listener base, so no second owner count arises.
  return {shared_from_this(), static_cast<TreeNodeListenerInterface*>(this)};
}

void CoverFlowWidget::setDataSource(const TreeNodePtr& node) {
  // Covers already on show stay until they are replaced or clear() is called.
  if (dataSource_) dataSource_->removeListener(static_cast<TreeNodeListenerInterface*>(this));
  dataSource_ = node;
  if (dataSource_) dataSource_->addListener(asListener());
  dataSourceChanged_ = true;
  currentId_ = dataSource_ ? dataSource_->getId() : std::string();
  if (covers_.empty()) buildSlots();
}

void CoverFlowWidget::addCovers(const std::vector<TreeNodePtr>& results, const std::string& id) {
  if (id != currentId_) return;
  auto* resources = ResourceMgr::current();
  if (!resources) return;
  for (std::size_t i = 0; i < results.size() && i < static_cast<std::size_t>(kSlots); ++i) {
    if (!results[i]) continue;
    const auto url = results[i]->meta().text("cover_url");
    if (!url || url->empty()) continue;
    const int slot = static_cast<int>(i) + 1;
    resources->getResource(*url, fallback_, lifetime(), [this, slot, url = *url, id](const TexturePtr& texture) {
      if (currentId_ != id) {
        // Meant for a node the row has left: not shown, and its reference goes back.
        if (auto* cache = ResourceMgr::current()) cache->unlinkResource(url);
        return;
      }
      addCoverWithTexture(texture, slot, url);
    });
  }
}

void CoverFlowWidget::addCoverWithTexture(const TexturePtr& coverTexture, int index, const std::string& url) {
  if (index < 1 || index > static_cast<int>(covers_.size())) return;
  auto& cover = covers_[static_cast<std::size_t>(index) - 1];
  // The cover it replaces gives its reference back.
  if (cover.active && !cover.url.empty() && cover.url != url) {
    if (auto* resources = ResourceMgr::current()) resources->unlinkResource(cover.url);
  }
  cover.slot->showPicture(coverTexture);
  cover.active = true;
  cover.index = index;
  cover.url = url;
}

void CoverFlowWidget::empty(Cover& cover) {
  if (cover.active && !cover.url.empty()) {
    if (auto* resources = ResourceMgr::current()) resources->unlinkResource(cover.url);
  }
  cover.slot->showPicture(nullptr);
  cover.active = false;
  cover.url.clear();
}

void CoverFlowWidget::clear() {
  for (auto& cover : covers_) empty(cover);
}

void CoverFlowWidget::itemsChanged(const ItemsChanged& change) {
  // Reacts to the first notice after setDataSource. The flag drops for a non-leaf node too, so
  // later notices are ignored until the next source is set. change.pos counts from 0 and getData
  // from 1.
  if (!dataSourceChanged_ || !dataSource_) return;
  if (dataSource_->isLeaf().value_or(false)) {
    addCovers(dataSource_->getData(change.pos + 1, change.length).nodes, dataSource_->getId());
  }
  dataSourceChanged_ = false;
}

std::optional<TouchAnswer> CoverFlowWidget::onTouchTap(const GestureEvent& event) {
  if (covers_.empty() || itemWidth <= 0 || !rootProp()) return TouchAnswer::Decline;
  const Vec2 origin = rootProp()->worldLocation();
  const double dx = event.x - origin.x;
  if (dx < 0 || dx >= kSlots * itemWidth || event.y > origin.y + itemHeight) return TouchAnswer::Decline;
  // With itemWidth 100, a tap 250 right of the row's edge gives floor(2.5) + 1 = 3. The bound on
  // dx keeps the number within kSlots, and covers_ is either empty or full, so the lookup stays in
  // range.
  const int slot = static_cast<int>(std::floor(dx / itemWidth)) + 1;
  if (!covers_[static_cast<std::size_t>(slot) - 1].active) return TouchAnswer::Decline;
  // The callback may destroy the row, which clears onClickCallback; the copy and the extra
  // reference last until the call returns.
  const auto keep = shared_from_this();
  if (const auto callback = onClickCallback) callback(slot);
  return TouchAnswer::Take;
}

void CoverFlowWidget::destroy() {
  if (destroyed()) return;
  // A destroyed row no longer hears from its node.
  if (dataSource_) dataSource_->removeListener(static_cast<TreeNodeListenerInterface*>(this));
  for (auto& cover : covers_) {
    empty(cover);
    cover.slot->detach();
  }
  covers_.clear();
  Widget::destroy();
  dataSource_ = nullptr;
  onClickCallback = nullptr;
}

}  // namespace ostrel
