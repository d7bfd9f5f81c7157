#include "features/recordings/RecordingsFeature.h"

#include "features/recordings/NpvrVerticalCarousel.h"

namespace ostrel {

void registerRecordingsFeature(ControllerRegistry& controllers, LayoutLoader& layouts,
                               std::shared_ptr<NpvrDataProvider> recordings, NpvrController::Menu menu) {
  controllers.registerClass(std::string(NpvrController::kClassName),
                            [recordings, menu] { return std::make_shared<NpvrController>(recordings, menu); });
  layouts.registerClass<NpvrVerticalCarousel>(std::string(NpvrVerticalCarousel::kClassName));
}

}  // namespace ostrel
