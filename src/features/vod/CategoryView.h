#pragma once
// A full view of the main menu that lists the children of one category: a vertical list, the
// picture of the selected entry beside it, optionally a row of the first covers of the selected
// sub-category, and the name of the radio station playing. A tap on a cover opens the catalogue on
// that sub-category, landing on the tapped cover.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/TreeNode.h"
#include "data/TreeNodeListenerInterface.h"
#include "ui/Widget.h"
#include "widgets/TextContainer.h"
#include "widgets/carousels/CarouselDelegate.h"
#include "widgets/carousels/CoverFlowWidget.h"
#include "widgets/carousels/VerticalCarousel.h"

namespace ostrel {

class CategoryView;

// What a category view asks of the screen that shows it.
class CategoryViewHost {
public:
  virtual ~CategoryViewHost() = default;
  // Whether the view is the one shown; only its list's moves count.
  [[nodiscard]] virtual bool isActiveView(const CategoryView& view) const = 0;
  // The cover of the radio station playing, which stands in for the entries' pictures.
  [[nodiscard]] virtual std::optional<std::string> radioCover() const = 0;
  // The entry of the list for data position `index` (from 1), as the menu builds its entries.
  virtual std::shared_ptr<CarouselItem> itemForIndex(CarouselBase& list, int index) = 0;
};

class CategoryView : public Widget, public TreeNodeListenerInterface, public CarouselDelegate {
public:
  static constexpr std::string_view kClassName = "CategoryView";
  static constexpr int kPageLength = 10;  // entries
  // The next page is asked for when the selection comes this close to the last loaded entry.
  static constexpr int kPagingDistance = 6;
  static constexpr std::string_view kEllipsis = "...";

  CategoryView() : CarouselDelegate(FocusExit::Free) {}

  [[nodiscard]] std::string_view className() const override { return kClassName; }

  void initialize(const Record& options) override;
  void attachTo(Widget& parent, std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt,
                std::optional<std::vector<Link>> attrLinks = std::nullopt) override;
  void destroy() override;

  void setHost(const std::shared_ptr<CategoryViewHost>& host) { host_ = host; }
  // Binds the view and its list to `node` and announces it.
  void setDataSource(const TreeNodePtr& node);
  [[nodiscard]] const TreeNodePtr& dataSource() const { return dataSource_; }
  // The end of its fade-in: the list settles on its entry, and the loading ends.
  void setActive();

  void itemsChanged(const ItemsChanged& change) override;
  void noItems() override;
  void carouselWillMoveToIndex(CarouselBase& sender, int index) override;
  void carouselItemIndexChanged(CarouselBase& sender, int index) override;
  std::shared_ptr<CarouselItem> getItemForIndex(CarouselBase& sender, int index) override;

  // Fetches the picture at `location` and shows it beside the list, if the view is still open then.
  void loadSidePicture(const std::string& location);
  void setSidePicture(const TexturePtr& texture);
  // Shows the station playing: its cover beside the list and its name under the cover.
  void setRadioInfo(const std::optional<std::string>& cover, const std::string& name);
  // The station stopped: its name goes, and the selected entry's own picture shows again.
  void clearRadioInfo();
  // A tap on cover `slot` (from 1) of the row: the catalogue on the selected sub-category.
  void openCover(int slot);

  // The longest start of `name`, cut between characters, for which `fits` holds; when two or more
  // characters had to go, two more go and "..." follows. A name that fits stays whole.
  [[nodiscard]] static std::string fitName(std::string_view name, const std::function<bool(std::string_view)>& fits);

  [[nodiscard]] std::shared_ptr<VerticalCarousel> list() const { return exposed<VerticalCarousel>("verticalCarousel"); }
  [[nodiscard]] WidgetPtr sidePicture() const { return exposed("sidePicture"); }
  [[nodiscard]] std::shared_ptr<TextContainer> radioName() const { return exposed<TextContainer>("radioName"); }
  [[nodiscard]] std::shared_ptr<CoverFlowWidget> coverFlow() const { return exposed<CoverFlowWidget>("coverFlow"); }
  [[nodiscard]] const std::string& sidePictureLocation() const { return pictureLocation_; }

private:
  [[nodiscard]] std::shared_ptr<TreeNodeListenerInterface> asNodeListener();
  [[nodiscard]] TreeNodePtr childAt(int index) const;
  [[nodiscard]] int selectedIndex() const;
  // The picture of an entry: the search picture of the search entry, else its cover.
  [[nodiscard]] static std::string pictureOf(const TreeNode& entry);
  void fillCoverFlow(const TreeNodePtr& category);
  void releasePicture();
  // Puts the station's name under the side picture as drawn in its frame.
  void placeRadioName();

  TreeNodePtr dataSource_;
  std::weak_ptr<CategoryViewHost> host_;
  std::string pictureLocation_;  // its reference is held while shown
  TexturePtr picture_;
};

using CategoryViewPtr = std::shared_ptr<CategoryView>;

}  // namespace ostrel
