#pragma once
// Drives the catalogue screen: opens it on a category or on search results, pages the covers in ten
// at a time as the selection nears the last one, shows the details of the film the strip settles on,
// and opens the side bar of actions for a tapped cover (play, continue, and both on the set-top box).

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/AppEvents.h"
#include "data/TreeNode.h"
#include "data/TreeNodeListenerInterface.h"
#include "features/ControllerBase.h"
#include "features/vod/VodWindow.h"
#include "widgets/Button.h"
#include "widgets/SideBarWrapper.h"
#include "widgets/carousels/CarouselDelegate.h"

namespace ostrel {

class VodController : public ControllerBase,
                      public CarouselDelegate,
                      public TreeNodeListenerInterface,
                      public BackEvent::Handler {
public:
  static constexpr std::string_view kClassName = "VodController";
  // The next page is asked for when the selection comes this close to the last loaded cover.
  static constexpr int kDownloadOffset = 4;
  static constexpr int kPageLength = 10;  // covers
  static constexpr std::string_view kDefaultCover = "img/shared/default_cover.png";
  static constexpr std::string_view kItemVariant = "VodItem";
  static constexpr std::string_view kSideBarVariant = "VodSideBarWrapper";
  static constexpr std::string_view kButtonVariant = "SideBarButton";
  static constexpr std::string_view kCatchupProduct = "services::catchup_event::product";

  VodController();

  // Opens the screen on `node`; `focusIndex` (from 1) is the cover to land on.
  void index(const TreeNodePtr& node, std::optional<int> focusIndex = std::nullopt);
  // The side bar of actions for one product of the screen.
  void productSideBar(const TreeNodePtr& product);
  void getNextPage(CarouselBase& carousel, int index);

  std::shared_ptr<CarouselItem> getItemForIndex(CarouselBase& sender, int index) override;
  void carouselItemIndexChanged(CarouselBase& sender, int index) override;
  void itemsChanged(const ItemsChanged& change) override;
  void noItems() override;
  bool onBack(const SenderArgs& args) override;
  void destroyAssets() override;

  [[nodiscard]] const VodWindowPtr& window() const { return window_; }
  [[nodiscard]] const SideBarWrapperPtr& sideBar() const { return sideBar_; }
  [[nodiscard]] const std::optional<int>& focusIndex() const { return focusIndex_; }

private:
  [[nodiscard]] TreeNodePtr childAt(int index) const;
  [[nodiscard]] std::shared_ptr<TreeNodeListenerInterface> asNodeListener();
  void listenTo(const TreeNodePtr& node);
  void stopListeningToNode();
  void applyFocusIndex();
  void leaveScreen();
  [[nodiscard]] std::vector<WidgetPtr> sideBarButtons(const TreeNodePtr& product, bool swipe);
  [[nodiscard]] static bool remotePlaybackAvailable();
  // Hands the product to the set-top box, behind the PIN when the product needs it.
  void startOnStb(Button& button, const SharedRecord& product, std::optional<double> lastPosition);

  VodWindowPtr window_;
  TreeNodePtr listened_;
  std::optional<int> focusIndex_;
  SideBarWrapperPtr sideBar_;
};

}  // namespace ostrel
