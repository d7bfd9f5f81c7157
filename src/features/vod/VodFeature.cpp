/*
 * Registers the catalogue's controller and widget classes and points the search button's shared
 * callback at the controller.
 */
#include "features/vod/VodFeature.h"

#include "app/AppController.h"
#include "app/ControllerRegistry.h"
#include "features/vod/CategoryView.h"
#include "features/vod/VodController.h"
#include "features/vod/VodDetails.h"
#include "features/vod/VodInfo.h"
#include "features/vod/VodInfoElement.h"
#include "features/vod/VodWindow.h"
#include "ui/LayoutLoader.h"
#include "widgets/carousels/CarouselSearchButton.h"

namespace ostrel {

void registerVodFeature(ControllerRegistry& controllers, LayoutLoader& layouts) {
  controllers.registerClass<VodController>();
  layouts.registerClass<VodWindow>(std::string(VodWindow::kClassName));
  layouts.registerClass<VodDetails>("VodDetails");
  layouts.registerClass<VodDetailsView>("VodDetailsView");
  layouts.registerClass<VodInfo>("VodInfo");
  // VodInfo loads its rows under this same name, so the two strings must change together.
  layouts.registerClass<VodInfoElement>("VodInfoElement");
  layouts.registerClass<CategoryView>(std::string(CategoryView::kClassName));
  CarouselSearchButton::openSearch = [](const TreeNodePtr& searchNode) {
    // The controller is looked up on each search, not captured; if none is found, the search opens
    // nothing.
    if (const auto vod = AppController::getController<VodController>()) vod->index(searchNode);
  };
}

}  // namespace ostrel
