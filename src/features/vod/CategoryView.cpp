/*
 * Shows one category as a list and keeps the side picture, the covers and the station's name in
 * step with it. Binding a node hands it to the list, and attaching loads the first page. After
 * that, moves of the selection fetch further pages, change the picture and refill the covers, but
 * only while the host calls this view the active one. Pictures arrive by callback, and
 * pictureLocation_ names the one wanted, so a reply for another is dropped. Entry indices count
 * from 1, the children from 0.
 */
#include "features/vod/CategoryView.h"

#include <algorithm>
#include <vector>

#include "app/AppController.h"
#include "data/DataEvents.h"
#include "engine/Quad.h"
#include "features/FeatureEvents.h"
#include "features/parental/PCController.h"
#include "features/vod/VodController.h"
#include "helpers/Gettext.h"
#include "helpers/Utf8.h"
#include "ui/Effects.h"
#include "ui/ResourceMgr.h"
#include "widgets/carousels/CarouselPaging.h"

namespace ostrel {

void CategoryView::initialize(const Record& options) {
  Widget::initialize(options);
  getInputCtx().addProp(rootProp());
}

// The pointer shares ownership with the widget but points at its listener base.
std::shared_ptr<TreeNodeListenerInterface> CategoryView::asNodeListener() {
  return {shared_from_this(), static_cast<TreeNodeListenerInterface*>(this)};
}

TreeNodePtr CategoryView::childAt(int index) const {
  if (!dataSource_ || index < 1 || index > static_cast<int>(dataSource_->children.size())) return nullptr;
  return dataSource_->children[static_cast<std::size_t>(index - 1)];
}

// Before anything is selected, or without a list, the first entry counts as selected.
int CategoryView::selectedIndex() const {
  const auto carousel = list();
  return carousel && carousel->selectedItemIndex > 0 ? carousel->selectedItemIndex : 1;
}

std::string CategoryView::pictureOf(const TreeNode& entry) {
  const auto meta = entry.meta();
  // The search entry falls back to its cover when it has no search picture, and an entry with
  // neither gets the transparent one.
  if (meta.boolean("withEdit").value_or(false)) {
    if (auto search = meta.text("search_cover_url")) return *search;
  }
  return meta.text("cover_url").value_or(std::string(ResourceMgr::transparent));
}

// --- binding and showing ------------------------------------------------------------------------

void CategoryView::setDataSource(const TreeNodePtr& node) {
  if (!node) return;
  // The view leaves the old node first, or changes there would go on reaching it. A null node has
  // returned above and keeps the old binding.
  if (dataSource_) dataSource_->removeListener(this);
  dataSource_ = node;
  node->addListener(asNodeListener());
  if (const auto carousel = list()) {
    carousel->setDelegate(std::static_pointer_cast<CategoryView>(shared_from_this()));
    carousel->setDataSource(node);
  }
  if (const auto covers = coverFlow()) {
    // The callback is stored in a widget of this view, so a strong pointer would form a cycle and
    // keep the view alive.
    covers->onClickCallback = [weak = std::weak_ptr<Widget>(shared_from_this())](int slot) {
      if (const auto view = std::static_pointer_cast<CategoryView>(weak.lock())) view->openCover(slot);
    };
  }
  AppController::onEvent<UpdateEvent>({node, true});
}

void CategoryView::attachTo(Widget& parent, std::optional<double> x, std::optional<double> y,
                            std::optional<std::vector<Link>> attrLinks) {
  Widget::attachTo(parent, x, y, std::move(attrLinks));
  // Laying out the frame again drew the picture at the frame's own size.
  placeRadioName();
  if (!dataSource_) return;
  const auto node = dataSource_;
  if (const auto loaded = node->setCursor(1, kPageLength); loaded && loaded->nodes) {
    const int count = static_cast<int>(loaded->nodes->size());
    // The cursor counts from 1 and the change from 0: a page at position 1 is announced as 0.
    if (const auto carousel = list()) carousel->itemsChanged({loaded->pos - 1, count});
    const auto selected = childAt(selectedIndex());
    if (count >= 2 && selected && selected->meta().text("cover_url")) loadSidePicture(pictureOf(*selected));
  }
  AppController::onEvent<UpdateEvent>({node, true});
}

void CategoryView::setActive() {
  if (const auto carousel = list()) carousel->moveToItem(selectedIndex());
  AppController::onEvent<LoadingFinishedEvent>();
}

void CategoryView::itemsChanged(const ItemsChanged& change) {
  // Only a first page of two or more entries sets the picture; a later page, say from position 10,
  // leaves it alone.
  if (change.pos != 0 || change.length < 2) return;
  if (const auto selected = childAt(selectedIndex())) loadSidePicture(pictureOf(*selected));
}

void CategoryView::noItems() {
  PopUpDescription message;
  message.popUpType = "Message";
  message.popUpMsg = gettext("noItemsFoundMsg");
  message.buttonType = "ConfirmButton";
  message.isCancellable = false;
  message.buttonsList.push_back({"Ok", [] {
                                   // A press during an animation does nothing. As the pop-up
                                   // cannot be cancelled, this button is what closes it and leads
                                   // back.
                                   if (Effects::animating()) return;
                                   AppController::onEvent<HidePopUpEvent>();
                                   AppController::onEvent<BackEvent>();
                                 }});
  AppController::onEvent<DisplayPopUpEvent>(message);
}

// --- the list -------------------------------------------------------------------------------------

void CategoryView::carouselWillMoveToIndex(CarouselBase&, int) {
  const auto host = host_.lock();
  if (!host || !host->isActiveView(*this)) return;
  // The covers of the entry being left go before the move; carouselItemIndexChanged fills in those
  // of the new one.
  if (const auto covers = coverFlow()) covers->clear();
}

void CategoryView::carouselItemIndexChanged(CarouselBase& sender, int index) {
  const auto host = host_.lock();
  if (!host || !host->isActiveView(*this)) return;
  const auto keep = shared_from_this();
  CarouselPaging::getNextPage(sender, index, kPagingDistance);
  const auto child = childAt(index);
  if (!child) return;
  // While a station plays, its cover stays beside the list whichever entry is selected.
  loadSidePicture(host->radioCover().value_or(pictureOf(*child)));
  if (coverFlow()) fillCoverFlow(child);
}

std::shared_ptr<CarouselItem> CategoryView::getItemForIndex(CarouselBase& sender, int index) {
  const auto host = host_.lock();
  return host ? host->itemForIndex(sender, index) : nullptr;
}

// Callers check that the view has a cover row. Only a category known to be a leaf shows covers;
// one whose kind is not known yet counts as no leaf and clears the row.
void CategoryView::fillCoverFlow(const TreeNodePtr& category) {
  const auto covers = coverFlow();
  covers->setDataSource(category);
  const auto loaded = category->setCursor(1, CoverFlowWidget::kSlots);
  if (loaded && loaded->nodes && category->isLeaf().value_or(false)) {
    covers->addCovers(*loaded->nodes, category->getId());
  } else {
    covers->clear();
  }
}

void CategoryView::openCover(int slot) {
  const auto child = childAt(selectedIndex());
  if (!child) return;
  // The sub-category is captured here, so the one tapped opens even if the selection moves while
  // the PIN is being entered.
  const auto open = [child, slot] {
    if (const auto vod = AppController::getController<VodController>()) vod->index(child, slot);
  };
  const auto parental = AppController::getController<PCController>();
  if (parental && parental->checkCategory(child->meta())) {
    VerifyPinArgs verify;
    verify.onSuccessCallback = open;
    AppController::onEvent<PcVerifyPinEvent>(verify);
    return;
  }
  open();
}

// --- pictures -------------------------------------------------------------------------------------

void CategoryView::loadSidePicture(const std::string& location) {
  auto* resources = ResourceMgr::current();
  // Asking again for the current picture ends here, so its resource is not requested a second
  // time.
  if (!resources || destroyed() || location == pictureLocation_) return;
  // The old reference is released while pictureLocation_ still names it. The new location is
  // stored before the request, because the callback compares against it and would drop the picture
  // if it came at once.
  releasePicture();
  pictureLocation_ = location;
  resources->getResource(location, std::string(ResourceMgr::transparent), lifetime(),
                         [weak = std::weak_ptr<Widget>(shared_from_this()), location](const TexturePtr& texture) {
                           const auto view = std::static_pointer_cast<CategoryView>(weak.lock());
                           // A picture asked for before the last one, or after the view closed, is dropped.
                           if (!view || view->destroyed() || view->pictureLocation_ != location) return;
                           view->setSidePicture(texture);
                         });
}

void CategoryView::releasePicture() {
  if (auto* resources = ResourceMgr::current(); resources && !pictureLocation_.empty()) {
    resources->unlinkResource(pictureLocation_);
  }
  // An empty location means that no reference is held, so a second release does nothing.
  pictureLocation_.clear();
}

void CategoryView::setSidePicture(const TexturePtr& texture) {
  const auto picture = sidePicture();
  if (!picture || !picture->rootProp()) return;
  // The texture is kept because placeRadioName needs its shape to find the lower edge of the
  // picture.
  picture_ = texture;
  picture->showPicture(texture);
  placeRadioName();
}

void CategoryView::placeRadioName() {
  const auto picture = sidePicture();
  auto* quad = picture && picture->rootProp() ? dynamic_cast<Quad*>(picture->rootProp()->deck().get()) : nullptr;
  if (!quad || !picture->width || !picture->height) return;
  // The picture lies in its frame in its own shape (a poster fills it, a square station logo is
  // centred); the station's name goes right under the picture as drawn, and across the frame, whose
  // middle the picture's is.
  const Rect frame{0, 0, static_cast<float>(*picture->width), static_cast<float>(*picture->height)};
  // In a frame of 200 by 300 a centred square logo covers y 50 to 250, so the name goes 250 below
  // the frame's top. Without a picture the frame's own lower edge, 300, is used.
  const auto drawn = picture_ ? Quad::place(quad->fit(), frame, quad->uv(), *picture_).rect : frame;
  const auto name = radioName();
  if (!name) return;
  name->offsetXDefault = picture->offsetX.value_or(0);
  name->offsetYDefault = picture->offsetY.value_or(0) + drawn.y1;
  name->updateDimensions();
}

void CategoryView::setRadioInfo(const std::optional<std::string>& cover, const std::string& name) {
  if (cover) loadSidePicture(*cover);
  const auto box = radioName();
  if (!box || !box->textBox()) return;
  const double limit = box->height.value_or(0);
  // Each trial writes its text into the box to measure it, so the box holds the last trial until
  // the final setText. The height must stay strictly below the box's, and an empty text passes
  // regardless.
  const auto fits = [&box, limit](std::string_view text) {
    box->setText(text);
    const auto size = box->textBox()->measure(static_cast<float>(box->width.value_or(0)));
    return text.empty() || (size.y < limit && !box->textBox()->overflows());
  };
  box->setText(fitName(name, fits));
}

void CategoryView::clearRadioInfo() {
  if (const auto box = radioName()) box->setText("");
  if (const auto selected = childAt(selectedIndex())) loadSidePicture(pictureOf(*selected));
}

std::string CategoryView::fitName(std::string_view name, const std::function<bool(std::string_view)>& fits) {
  std::size_t end = name.size();
  int dropped = 0;
  // Characters go one at a time from the end, and the cut falls on a character's start, so a
  // multi-byte character is never split.
  while (end > 0 && !fits(name.substr(0, end))) {
    end = utf8::lastCharacterStart(name.substr(0, end));
    ++dropped;
  }
  // Take "ABCDEFGH": if 7 characters fit, one was dropped and "ABCDEFG" is returned without dots.
  // If 6 fit, two were dropped, two more go and the result is "ABCD...".
  if (dropped < 2) return std::string(name.substr(0, end));
  std::size_t cut = end;
  for (int i = 0; i < 2 && cut > 0; ++i) cut = utf8::lastCharacterStart(name.substr(0, cut));
  return std::string(name.substr(0, cut)) + std::string(kEllipsis);
}

void CategoryView::destroy() {
  if (destroyed()) return;
  // The node and the list are detached and the picture released before Widget::destroy, while the
  // list can still be looked up. The node itself is let go last.
  if (dataSource_) dataSource_->removeListener(this);
  if (const auto carousel = list()) carousel->setDataSource(nullptr);
  releasePicture();
  picture_ = nullptr;
  Widget::destroy();
  dataSource_ = nullptr;
}

}  // namespace ostrel
