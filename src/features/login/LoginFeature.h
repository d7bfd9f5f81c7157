#pragma once
// Makes the sign-in screen's controller and windows known to the client.

#include "app/ControllerRegistry.h"
#include "ui/LayoutLoader.h"

namespace ostrel {

void registerLoginFeature(ControllerRegistry& controllers, LayoutLoader& layouts);

}  // namespace ostrel
