#pragma once
// Registers the network recordings with the client: their controller, which the first services list
// or the guide brings to life, and the list class of the recordings column.

#include <memory>

#include "app/ControllerRegistry.h"
#include "features/recordings/NpvrController.h"
#include "platform/Clock.h"
#include "ui/LayoutLoader.h"

namespace ostrel {

class NpvrDataProvider;

void registerRecordingsFeature(ControllerRegistry& controllers, LayoutLoader& layouts,
                               std::shared_ptr<NpvrDataProvider> recordings, NpvrController::Menu menu,
                               const Clock& clock);

}  // namespace ostrel
