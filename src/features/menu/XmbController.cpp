#include "features/menu/XmbController.h"

#include "app/AppController.h"
#include "app/ClosesOnBack.h"
#include "features/WindowChanger.h"
#include "features/favorites/BlockListController.h"
#include "features/favorites/FavoritesController.h"
#include "features/playback/PlaybackController.h"
#include "features/recordings/NpvrController.h"
#include "widgets/carousels/VerticalCarousel.h"

namespace ostrel {

void XmbController::index(const TreeNodePtr& root) {
  // A new menu root (a second sign-in while the menu shows) gets a window of its own: the columns,
  // levels and selection of the old one belong to the services it was built for.
  if (window_ && dataSource && root != dataSource) {
    const auto old = window_;
    window_ = nullptr;
    AppController::removeWindow(old);
    old->destroy();
  }
  dataSource = root;
  WindowContext context{window_, std::string(XmbWindow::kClassName), nlohmann::json::object()};
  const auto self = std::static_pointer_cast<XmbController>(shared_from_this());
  WindowChanger::changeWindow(std::move(context), lifetime_,
                              [self](const WindowPtr& window) { self->showWindow(window); });
}

void XmbController::showWindow(const WindowPtr& window) {
  window_ = std::dynamic_pointer_cast<XmbWindow>(window);
  if (!window_ || !dataSource) return;
  dataSource->setCursor(1, XmbWindow::kPageLength);
  window_->setViewController(std::static_pointer_cast<XmbController>(shared_from_this()));
  if (listening_) return;
  listening_ = true;
  listen(EventKey::Click);
  listen(EventKey::ClickLong);
  listen(EventKey::Back);
  listen(EventKey::RadioPlayStart);
}

void XmbController::onBackTaken() {
  AppController::native().stopRadio();
  currentRadioOptions_.reset();
  if (window_) window_->clearRadioInfo();
  AppController::hideKeyboard();
}

bool XmbController::onBack(const SenderArgs&) {
  onBackTaken();
  if (closesSideBarInFront()) return true;
  if (const auto popUp = AppController::getActivePopUp()) {
    if (popUp->cancellable()) AppController::onEvent<HidePopUpEvent>({});
    return true;
  }
  if (!window_ || !window_->goBack()) return false;
  // A side bar left under the remote-control bar was opened from what has just closed.
  const auto overlays = AppController::getOverlayWindows();  // closing one changes the list
  for (const auto& overlay : overlays) {
    if (auto* sideBar = dynamic_cast<ClosesOnBack*>(overlay.get())) sideBar->closeOnBack();
  }
  return true;
}

// The block lists and a favourites list's options are side bars over the menu itself, which its back
// closes while they are in front, before a pop-up and before a level.
bool XmbController::closesSideBarInFront() {
  // Only a live controller can have opened one; asking for a controller would switch it on.
  const auto& controllers = AppController::get().controllers();
  const auto blockLists = controllers.find<BlockListController>();
  if (blockLists && blockLists->closeSideBarInFront()) return true;
  const auto favorites = controllers.find<FavoritesController>();
  return favorites && favorites->closeOptionsInFront();
}

bool XmbController::onLongClick(const LongClickArgs& args) {
  const auto list = std::dynamic_pointer_cast<VerticalCarousel>(args.sender);
  if (!list || !list->dataSource() || !window_) return true;
  if (const auto& row = window_->horizontalCarousel(); row && row->isMoving) return true;
  const auto& children = list->dataSource()->children;
  if (args.index < 1 || args.index > static_cast<int>(children.size())) return true;
  const auto& child = children[static_cast<std::size_t>(args.index - 1)];
  if (!child) return true;
  const auto type = child->meta().text("type");
  if (type == "favorites::list") {
    if (const auto favorites = AppController::getController<FavoritesController>()) favorites->showOptions(child, list);
  }
  if (type == "npvr::folder") {
    if (const auto recordings = AppController::getController<NpvrController>()) recordings->showOptions(child);
  }
  return true;
}

void XmbController::pushCategoryView(const TreeNodePtr& node) {
  // Without the menu there is nothing to open over; the loading that the entry began ends here.
  if (!window_) {
    AppController::onEvent<LoadingFinishedEvent>();
    return;
  }
  window_->pushCategoryView(node);
}

bool XmbController::popCategoryView() { return window_ && window_->popCategoryView(); }

void XmbController::setRadioInfo(const RadioOptions& options) {
  // A station shows with its picture and its name, or not at all.
  if (!window_ || !options.cover || !options.name) return;
  window_->setRadioInfo({options.cover, *options.name});
}

bool XmbController::onRadioPlayStart(const RadioPlayStartArgs& args) {
  if (!args.station) return true;
  const auto playback = AppController::getController<PlaybackController>();
  if (!playback) return true;
  const auto meta = args.station->meta();
  const RadioOptions options{meta.text("cover_url"), meta.text("name")};
  // The station shows as playing once it plays: a PIN may come first, or be cancelled.
  const std::weak_ptr<XmbController> self = std::static_pointer_cast<XmbController>(shared_from_this());
  playback->playRadio(args.station->metadata, [self, options] {
    const auto menu = self.lock();
    if (!menu) return;
    menu->setRadioItems(options);
    menu->setRadioInfo(options);
  });
  return true;
}

bool XmbController::removeLeadingEntry(std::string_view type) {
  const auto columns = window_ ? window_->lowerXmb() : nullptr;
  if (!columns || columns->items().empty()) return false;
  const auto column = std::dynamic_pointer_cast<LowerXmb>(columns->items().back());
  const auto list = column ? column->currentCarousel() : nullptr;
  const auto node = list ? list->dataSource() : nullptr;
  if (!node || node->children.empty() || !node->children.front()) return false;
  if (node->children.front()->meta().text("type") != type) return false;
  node->children.erase(node->children.begin());
  if (node->totalResults) node->totalResults = *node->totalResults - 1;
  // A list that has not been shown yet builds its entries from the node later.
  const auto first = list->itemAt(1);
  if (!first) return true;
  // The entries close up: the one selected, if not the first, keeps its selection and its place.
  const int selected = list->selectedItemIndex;
  list->removeItem(first);
  if (selected > 1) list->moveToItem(selected - 1, CarouselBase::Motion::Immediate);
  return true;
}

void XmbController::destroyAssets() {
  lifetime_.end();
  stopListening();
  listening_ = false;
  if (window_) window_->destroy();
  window_ = nullptr;
}

}  // namespace ostrel
