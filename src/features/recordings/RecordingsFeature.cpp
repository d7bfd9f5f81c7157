/*
 * Ties the controller and the list class to the names by which they are created.
 */
#include "features/recordings/RecordingsFeature.h"

#include "features/recordings/NpvrVerticalCarousel.h"

namespace ostrel {

void registerRecordingsFeature(ControllerRegistry& controllers, LayoutLoader& layouts,
                               std::shared_ptr<NpvrDataProvider> recordings, NpvrController::Menu menu,
                               const Clock& clock) {
  // The clock is captured by reference, so it must outlive the registered factory and the
  // controllers made by it.
  controllers.registerClass(std::string(NpvrController::kClassName), [recordings, menu, &clock] {
    return std::make_shared<NpvrController>(recordings, menu, [&clock] { return clock.now(); });
  });
  layouts.registerClass<NpvrVerticalCarousel>(std::string(NpvrVerticalCarousel::kClassName));
}

}  // namespace ostrel
