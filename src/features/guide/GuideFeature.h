#pragma once
// Registers the TV guide with the client: its controller and the widget classes of its layouts.

#include <memory>

#include "app/ControllerRegistry.h"
#include "platform/Clock.h"
#include "ui/LayoutLoader.h"

namespace ostrel {

class NpvrDataProvider;

void registerGuideFeature(ControllerRegistry& controllers, LayoutLoader& layouts, const Clock& clock,
                          std::shared_ptr<NpvrDataProvider> recordings);
// Opens the guide of a menu entry, whose metadata may carry a `channelView` of channel ids.
void openGuide(const Record& entry);

}  // namespace ostrel
