#pragma once
// The main menu: a row of services and, under the selected one, a column with that service's items,
// in which entries with children open sub-levels. The window is the delegate of every carousel on it
// and a listener of the menu's root node; it builds one column per service when the services arrive,
// loads each column's items when its service is first selected, and the next page when the selection
// comes near the end of what is loaded.

#include <memory>
#include <string_view>

#include "data/TreeNode.h"
#include "data/TreeNodeListenerInterface.h"
#include "features/menu/LowerXmb.h"
#include "features/menu/XmbButtonFactory.h"
#include "features/menu/XmbIconFactory.h"
#include "features/vod/CategoryViewStack.h"
#include "ui/Window.h"
#include "widgets/carousels/CarouselDelegate.h"
#include "widgets/carousels/HorizontalCarousel.h"
#include "widgets/carousels/VerticalCarousel.h"
#include "widgets/containers/ColumnContainer.h"

namespace ostrel {

class XmbController;

class XmbWindow : public Window, public CarouselDelegate, public TreeNodeListenerInterface {
public:
  static constexpr std::string_view kClassName = "XmbWindow";
  static constexpr int kPageLength = 10;
  // A column asks for its next page when the selection comes this close to the last loaded entry.
  static constexpr int kDownloadOffset = 6;

  XmbWindow() : CarouselDelegate(FocusExit::Vetoed) {}

  [[nodiscard]] std::string_view className() const override { return kClassName; }

  void expose(const std::string& name, const WidgetPtr& child) override;
  void setViewController(const std::shared_ptr<XmbController>& controller);
  void setDataSource(const TreeNodePtr& root);
  void setActive() override;
  void destroy() override;

  // One column per service in the changed range.
  void itemsChanged(const ItemsChanged& change) override;

  std::shared_ptr<CarouselItem> getItemForIndex(CarouselBase& sender, int index) override;
  void carouselWillMoveToIndex(CarouselBase& sender, int index) override;
  void carouselItemIndexChanged(CarouselBase& sender, int index) override;
  bool carouselCanExitState(CarouselBase& sender, int state) override;

  // Asks for the next page of the sender's node when `index` nears the end of what it holds.
  void getNextPage(CarouselBase& sender, int index);
  // Opens the node's children as a sub-level of the active column; nothing for a node without any.
  void pushSublevel(const CarouselBasePtr& sender, const TreeNodePtr& node);
  // True when something closed (or a view change still runs).
  bool goBack();

  // The category views over the menu's own view.
  void pushCategoryView(const TreeNodePtr& node);
  bool popCategoryView();
  void setRadioInfo(const CategoryViewStack::Station& station);
  void clearRadioInfo();
  [[nodiscard]] int categoryLevel() const { return categoryViews_ ? categoryViews_->categoryLevel() : 0; }
  [[nodiscard]] const std::shared_ptr<CategoryViewStack>& categoryViews() const { return categoryViews_; }

  [[nodiscard]] int menuLevel() const { return menuLevel_; }
  [[nodiscard]] const WidgetPtr& mainView() const { return mainView_; }
  [[nodiscard]] const std::shared_ptr<HorizontalCarousel>& horizontalCarousel() const { return row_; }
  [[nodiscard]] const std::shared_ptr<ColumnContainer>& lowerXmb() const { return columns_; }
  [[nodiscard]] LowerXmbPtr activeColumn() const;
  // The service selected in the row.
  [[nodiscard]] TreeNodePtr selectedService() const;

private:
  // The first page of the carousel's node, handed over at once when it is already loaded.
  static void loadFirstPage(CarouselBase& carousel);
  void announce(const TreeNodePtr& node, std::optional<bool> subLevel);

  std::weak_ptr<XmbController> controller_;
  TreeNodePtr dataSource_;
  WidgetPtr mainView_;
  std::shared_ptr<HorizontalCarousel> row_;
  std::shared_ptr<ColumnContainer> columns_;
  XmbIconFactory icons_;
  XmbButtonFactory buttons_;
  std::shared_ptr<CategoryViewStack> categoryViews_;
  int menuLevel_ = 1;
};

using XmbWindowPtr = std::shared_ptr<XmbWindow>;

}  // namespace ostrel
