#pragma once
// Makes the top bar and the main menu known to the client: their controllers, their windows and
// the column kinds that their layouts name.

#include "app/ControllerRegistry.h"
#include "ui/LayoutLoader.h"

namespace ostrel {

void registerMenuFeature(ControllerRegistry& controllers, LayoutLoader& layouts);

}  // namespace ostrel
