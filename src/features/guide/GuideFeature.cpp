/*
 * Ties the names used by the controller registry and the layouts to the guide's classes, and turns
 * a menu entry into a call of the guide's controller. Registration has to come before the guide is
 * opened.
 */
#include "features/guide/GuideFeature.h"

#include "app/AppController.h"
#include "features/guide/EPGChannelListCarousel.h"
#include "features/guide/EPGController.h"
#include "features/guide/EPGDaySwitcher.h"
#include "features/guide/EPGDetails.h"
#include "features/guide/EPGGrid.h"
#include "features/guide/EPGTimeBar.h"
#include "features/guide/EPGWindow.h"

namespace ostrel {

void registerGuideFeature(ControllerRegistry& controllers, LayoutLoader& layouts, const Clock& clock,
                          std::shared_ptr<NpvrDataProvider> recordings) {
  // The clock is captured by reference, also by the controllers made here, so it must outlive both
  // the registry and them. The recordings provider is shared instead.
  controllers.registerClass(std::string(EPGController::kClassName), [&clock, recordings] {
    return std::make_shared<EPGController>([&clock] { return clock.now(); }, recordings);
  });
  layouts.registerClass<EPGWindow>("EPGWindow");
  layouts.registerClass<EPGGrid>("EPGGrid");
  layouts.registerClass<EPGGridBar>("EPGGridBar");
  // The layout name is "EPGEvent", unlike the class name.
  layouts.registerClass<EPGEventCell>("EPGEvent");
  layouts.registerClass<CatchupStateIcon>("CatchupStateIcon");
  layouts.registerClass<NpvrStateIcon>("NpvrStateIcon");
  layouts.registerClass<EPGTimeBar>("EPGTimeBar");
  layouts.registerClass<EPGDaySwitcher>("EPGDaySwitcher");
  layouts.registerClass<EPGDaySwitcherButton>("EPGDaySwitcherButton");
  layouts.registerClass<EPGChannelListCarousel>("EPGChannelListCarousel");
  layouts.registerClass<EPGChannelListCarouselButton>("EPGChannelListCarouselButton");
  layouts.registerClass<EPGDetails>("EPGDetails");
}

void openGuide(const Record& entry) {
  // No list leaves this unset, while an empty list gives a set but empty view. Elements that yield
  // no id are left out.
  std::optional<std::vector<Id>> view;
  if (entry.member("channelView").isList()) {
    view.emplace();
    for (const auto& element : entry.member("channelView").elements()) {
      if (const auto id = element.asId()) view->push_back(*id);
    }
  }
  if (const auto controller = AppController::getController<EPGController>()) controller->index(view);
}

}  // namespace ostrel
