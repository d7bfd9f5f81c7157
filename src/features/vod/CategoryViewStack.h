#pragma once
// The category views stacked over the main menu: opening one cross-fades it in over the view shown,
// closing the top one fades back to the one below, and the last one closing returns to the menu's
// own view. A view change takes half a second, during which no view opens and a close is swallowed.
// The menu window owns one and hands it the view it shows by itself.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/TreeNode.h"
#include "engine/Seconds.h"
#include "features/vod/CategoryView.h"
#include "ui/Widget.h"

namespace ostrel {

class CategoryViewStack : public CategoryViewHost, public std::enable_shared_from_this<CategoryViewStack> {
public:
  static constexpr Seconds kFadeTime{0.5};

  // A radio station started from the menu: its picture and its name.
  struct Station {
    std::optional<std::string> cover;
    std::string name;
  };

  struct Hooks {
    // The service selected in the menu's service row, announced when the last view closes.
    std::function<TreeNodePtr()> selectedService;
    // The station playing, while the menu remembers one.
    std::function<std::optional<Station>()> station;
    // The list entries, as the menu builds them.
    std::function<std::shared_ptr<CarouselItem>(CarouselBase& list, int index)> itemForIndex;
    // Forgets the item unlocked last with the PIN.
    std::function<void()> resetLastUnlocked;
  };

  // `window` holds the views; `mainView` is the menu's own view, shown when no category view is.
  CategoryViewStack(const WidgetPtr& window, const WidgetPtr& mainView, Hooks hooks);

  void pushCategoryView(const TreeNodePtr& node);
  // True when a view closed or a view change runs; false when none is open.
  bool popCategoryView();
  // Shows the station on the view shown, when that is a category view.
  void setRadioInfo(const Station& station);
  // The station stopped: no view names it any more, the ones below the shown one included.
  void clearRadioInfo();
  // Destroys every view, the top one first.
  void destroyAll();

  [[nodiscard]] int categoryLevel() const { return static_cast<int>(views_.size()); }
  [[nodiscard]] const std::vector<CategoryViewPtr>& categoryViews() const { return views_; }
  [[nodiscard]] WidgetPtr activeView() const { return activeView_.lock(); }

  [[nodiscard]] bool isActiveView(const CategoryView& view) const override;
  [[nodiscard]] std::optional<std::string> radioCover() const override;
  std::shared_ptr<CarouselItem> itemForIndex(CarouselBase& list, int index) override;

private:
  void changeActiveView(const WidgetPtr& next);
  void closeTop();

  std::weak_ptr<Widget> window_;
  std::weak_ptr<Widget> mainView_;
  Hooks hooks_;
  std::vector<CategoryViewPtr> views_;
  std::weak_ptr<Widget> activeView_;
};

}  // namespace ostrel
