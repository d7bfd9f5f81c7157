/*
 * Turns the services into columns, keeps the shown column in step with the row's selection and
 * counts the depth in menuLevel_, where 1 is the row with its columns. A move along the row first
 * makes the new column active and then, once the index has changed, fills it if it is still empty.
 * Opening or closing a sub-level raises an UpdateEvent for the node then on display. Category
 * views live in a stack of their own, made at the first push, and close before the menu's own
 * levels do.
 */
#include "features/menu/XmbWindow.h"

#include "app/AppController.h"
#include "data/providers/NpvrDataProvider.h"
#include "data/providers/ProviderMgr.h"
#include "features/FeatureEvents.h"
#include "features/menu/XmbController.h"
#include "features/parental/PCController.h"
#include "features/playback/remote/RCController.h"
#include "ui/LayoutLoader.h"
#include "widgets/carousels/CarouselPaging.h"

namespace ostrel {
namespace {

constexpr std::string_view kColumnCarousel = "LowerXmbCarousel";
constexpr std::string_view kSublevelCarousel = "LowerXmbSublevelCarousel";
constexpr std::string_view kRecordingsCarousel = "NpvrVerticalCarousel";
constexpr std::string_view kRecordingsService = "NPVR";

// Null while no layout loader is current; the callers then go without the list.
std::shared_ptr<VerticalCarousel> makeList(std::string_view variant) {
  auto* loader = LayoutLoader::current();
  if (!loader) return nullptr;
  // The recordings' list is a class of its own, with its own layout.
  if (variant == kRecordingsCarousel) return loader->load<VerticalCarousel>(kRecordingsCarousel);
  return loader->load<VerticalCarousel>("VerticalCarousel", variant);
}

// Positions count from 1: with three children, 1 gives children[0], 3 gives children[2], and 0 or
// 4 gives null.
TreeNodePtr childAt(const TreeNodePtr& node, int index) {
  if (!node || index < 1 || index > static_cast<int>(node->children.size())) return nullptr;
  return node->children[static_cast<std::size_t>(index - 1)];
}

}  // namespace

void XmbWindow::expose(const std::string& name, const WidgetPtr& child) {
  Window::expose(name, child);
  if (name != "mainView" || !child) return;
  // The main view has to be exposed before the data source is set: setDataSource() ignores a root
  // it already has, so a row that came later would not get it.
  mainView_ = child;
  row_ = child->exposed<HorizontalCarousel>("horizontalCarousel");
  columns_ = child->exposed<ColumnContainer>("lowerXmb");
}

void XmbWindow::setViewController(const std::shared_ptr<XmbController>& owner) {
  controller_ = owner;
  if (owner) setDataSource(owner->dataSource);
}

void XmbWindow::setDataSource(const TreeNodePtr& root) {
  // The same root again would register the window as a listener a second time.
  if (!root || root == dataSource_) return;
  dataSource_ = root;
  // The window hears of the services before the row, so each icon finds its column.
  root->addListener(std::dynamic_pointer_cast<TreeNodeListenerInterface>(shared_from_this()));
  if (!row_) return;
  row_->setDelegate(std::dynamic_pointer_cast<CarouselDelegate>(shared_from_this()));
  row_->setDataSource(root);
}

void XmbWindow::itemsChanged(const ItemsChanged& change) {
  AppController::onEvent<LoadingFinishedEvent>();
  if (!columns_ || !row_) return;
  // Ties the columns' location to the row's transform, so that they move along with it.
  if (row_->transform) columns_->transform()->link(Link::Location, row_->transform);
  const auto self = std::dynamic_pointer_cast<CarouselDelegate>(shared_from_this());
  // `pos` counts from 0 and positions from 1: a change with pos 3 and length 2 covers positions 4
  // and 5.
  for (int position = change.pos + 1; position <= change.pos + change.length; ++position) {
    const auto service = childAt(dataSource_, position);
    if (!service) continue;
    const bool recordings = service->meta().text("service_type") == kRecordingsService;
    auto list = makeList(recordings ? kRecordingsCarousel : kColumnCarousel);
    if (!list) continue;
    // Services that come again (the list asked for anew) take the place of their old columns.
    const auto column = LowerXmb::make(list);
    // With three columns in place, position 2 replaces the second one and position 4 is added at
    // the end.
    if (static_cast<std::size_t>(position) <= columns_->items().size())
      columns_->replaceItem(static_cast<std::size_t>(position), column);
    else
      columns_->addItem(column);
    list->setDelegate(self);
    list->setDataSource(service);
    // The recordings are reloaded by themselves and fill the node they were given.
    if (auto* providers = ProviderMgr::current()) {
      auto* provider = providers->getDataProviderForDataConsumer(*service);
      if (auto* recordingsProvider = dynamic_cast<NpvrDataProvider*>(provider))
        recordingsProvider->setDataConsumer(service);
    }
  }
  // A column put in the place of the shown one is filled as the first one was.
  if (const auto column = activeColumn()) {
    // Otherwise a column is filled only when the row's index changes, so a new list under an
    // unchanged selection would stay empty.
    if (const auto current = column->currentCarousel(); current && current->itemsCount() == 0) loadFirstPage(*current);
  }
  // The remote control may take the device list over.
  if (const auto remote = AppController::getController<RCController>()) remote->setup();
  if (auto* providers = ProviderMgr::current()) providers->devices().refresh();
}

std::shared_ptr<CarouselItem> XmbWindow::getItemForIndex(CarouselBase& sender, int index) {
  const auto node = childAt(sender.dataSource(), index);
  if (!node) return nullptr;
  // One method serves the row, the columns and the sub-levels: the sender's own node gives the
  // entry, and the sender decides between an icon and a button.
  const auto entry = &sender == row_.get() ? icons_.build(node) : buttons_.build(node);
  return std::dynamic_pointer_cast<CarouselItem>(entry);
}

LowerXmbPtr XmbWindow::activeColumn() const {
  return columns_ ? std::dynamic_pointer_cast<LowerXmb>(columns_->getActiveItem()) : nullptr;
}

TreeNodePtr XmbWindow::selectedService() const {
  return row_ ? childAt(dataSource_, row_->selectedItemIndex) : nullptr;
}

// `subLevel` is true for an open sub-level, false for the menu's first level and empty for a move
// along the row. A null node raises nothing.
void XmbWindow::announce(const TreeNodePtr& node, std::optional<bool> subLevel) {
  if (node) AppController::onEvent<UpdateEvent>({node, subLevel, nullptr});
}

void XmbWindow::carouselWillMoveToIndex(CarouselBase& sender, int index) {
  if (&sender != row_.get() || !columns_ || index < 1) return;
  columns_->setActiveItem(static_cast<std::size_t>(index));
  // The service comes from `index`, since selectedService() reads the row's own index, which may
  // still be the old one before the move.
  announce(childAt(dataSource_, index), std::nullopt);
}

void XmbWindow::carouselItemIndexChanged(CarouselBase& sender, int index) {
  const auto column = activeColumn();
  const auto current = column ? column->currentCarousel() : nullptr;
  if (&sender == row_.get()) {
    // A column that already has items keeps them, so coming back to a service does not load its
    // first page again.
    if (current && current->itemsCount() == 0) loadFirstPage(*current);
    return;
  }
  // Only the list on top of the active column pages on; lists under a sub-level and columns out of
  // view do not.
  if (current && &sender == current.get()) getNextPage(sender, index);
}

void XmbWindow::loadFirstPage(CarouselBase& carousel) {
  const auto& node = carousel.dataSource();
  if (!node) return;
  const auto loaded = node->setCursor(1, kPageLength);
  // The cursor's position counts from 1 and the change from 0: ten nodes at position 1 become {0,
  // 10}.
  if (loaded && loaded->nodes) carousel.itemsChanged({loaded->pos - 1, static_cast<int>(loaded->nodes->size())});
}

void XmbWindow::getNextPage(CarouselBase& sender, int index) {
  CarouselPaging::getNextPage(sender, index, kDownloadOffset);
}

// From level 2 on the answer is no, whichever carousel asks and whatever the state.
bool XmbWindow::carouselCanExitState(CarouselBase&, int) { return menuLevel_ <= 1; }

void XmbWindow::pushSublevel(const CarouselBasePtr& sender, const TreeNodePtr& node) {
  if (!node || node->loadedCount() == 0) return;
  const auto column = activeColumn();
  if (!column || !row_) return;
  row_->setState(FOCUSED_STATE);
  const bool recordings = sender && sender->className() == kRecordingsCarousel;
  auto list = makeList(recordings ? kRecordingsCarousel : kSublevelCarousel);
  if (!list) return;
  list->setDelegate(std::dynamic_pointer_cast<CarouselDelegate>(shared_from_this()));
  list->setDataSource(node);
  column->pushLevel(list);
  loadFirstPage(*list);
  // Counted once the list is on the column, so the early returns above leave the level as it was.
  // The row's state is set before this, while carouselCanExitState() still answers for the old
  // level.
  ++menuLevel_;
  announce(node, true);
}

bool XmbWindow::goBack() {
  // A category view stands over every level of the menu's own view.
  if (categoryLevel() > 0 || menuLevel_ <= 1 || mainView_ == nullptr) {
    const auto owner = controller_.lock();
    return owner && owner->popCategoryView();
  }
  // Lowered before the row changes state, so that carouselCanExitState() already answers for the
  // new level. From 3 to 2 the row's state stays and the list underneath is announced; from 2 to 1
  // the row becomes active and the selected service is announced.
  --menuLevel_;
  if (menuLevel_ == 1 && row_) row_->setState(ACTIVE_STATE);
  const auto column = activeColumn();
  if (column) column->popLevel();
  if (menuLevel_ > 1) {
    const auto current = column ? column->currentCarousel() : nullptr;
    announce(current ? current->dataSource() : nullptr, true);
  } else {
    announce(selectedService(), false);
  }
  return true;
}

void XmbWindow::setActive() {
  // Back from a screen opened over a category view: the view on top is what shows.
  if (categoryLevel() > 0) {
    // back() needs at least one view, which a level above 0 stands for. If the top view is not the
    // active one, the menu's own level is announced instead.
    const auto& top = categoryViews_->categoryViews().back();
    if (categoryViews_->activeView() == top) {
      announce(top->dataSource(), true);
      return;
    }
  }
  if (menuLevel_ > 1) {
    const auto column = activeColumn();
    const auto current = column ? column->currentCarousel() : nullptr;
    announce(current ? current->dataSource() : nullptr, true);
    return;
  }
  if (dataSource_ && childAt(dataSource_, 1)) announce(selectedService(), false);
}

void XmbWindow::pushCategoryView(const TreeNodePtr& node) {
  if (!mainView_) return;
  if (!categoryViews_) {
    CategoryViewStack::Hooks hooks;
    // The window owns the stack and the stack gets these hooks, so a shared pointer in them would
    // keep the window alive through itself.
    const auto weak = std::weak_ptr<XmbWindow>(std::static_pointer_cast<XmbWindow>(shared_from_this()));
    hooks.selectedService = [weak] {
      const auto window = weak.lock();
      return window ? window->selectedService() : nullptr;
    };
    hooks.station = [weak]() -> std::optional<CategoryViewStack::Station> {
      const auto window = weak.lock();
      const auto owner = window ? window->controller_.lock() : nullptr;
      // No station without a controller, radio options or a cover; a missing name alone becomes an
      // empty one.
      if (!owner || !owner->getRadioOptions() || !owner->getRadioOptions()->cover) return std::nullopt;
      return CategoryViewStack::Station{owner->getRadioOptions()->cover, owner->getRadioOptions()->name.value_or("")};
    };
    hooks.itemForIndex = [weak](CarouselBase& list, int index) -> std::shared_ptr<CarouselItem> {
      const auto window = weak.lock();
      const auto entry = window ? childAt(list.dataSource(), index) : nullptr;
      return entry ? std::dynamic_pointer_cast<CarouselItem>(window->buttons_.build(entry)) : nullptr;
    };
    hooks.resetLastUnlocked = [] {
      if (const auto parental = AppController::getController<PCController>()) parental->resetLastUnlocked();
    };
    categoryViews_ = std::make_shared<CategoryViewStack>(shared_from_this(), mainView_, std::move(hooks));
  }
  categoryViews_->pushCategoryView(node);
}

bool XmbWindow::popCategoryView() { return categoryViews_ && categoryViews_->popCategoryView(); }

void XmbWindow::setRadioInfo(const CategoryViewStack::Station& station) {
  if (categoryViews_) categoryViews_->setRadioInfo(station);
}

void XmbWindow::clearRadioInfo() {
  if (categoryViews_) categoryViews_->clearRadioInfo();
}

void XmbWindow::destroy() {
  if (destroyed()) return;
  if (categoryViews_) categoryViews_->destroyAll();
  categoryViews_ = nullptr;
  // The root is shared and can outlive the window, so it has to let go of this listener while
  // dataSource_ still points to it.
  if (dataSource_) dataSource_->removeListener(this);
  Window::destroy();
  row_ = nullptr;
  columns_ = nullptr;
  mainView_ = nullptr;
  dataSource_ = nullptr;
  menuLevel_ = 1;
}

}  // namespace ostrel
