#pragma once
// Makes the catalogue known to the client: its controller, with what it needs of the features that
// are plugged in beside it, the widget classes of its screens, and the search entry's way into it.

#include "features/vod/VodServices.h"

namespace ostrel {

class ControllerRegistry;
class LayoutLoader;

void registerVodFeature(ControllerRegistry& controllers, LayoutLoader& layouts, VodServices services = {});

}  // namespace ostrel
