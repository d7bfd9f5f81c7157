#pragma once
// Makes the catalogue known to the client: its controller, the widget classes of its screens, and
// the search entry's way into it.

namespace ostrel {

class ControllerRegistry;
class LayoutLoader;

void registerVodFeature(ControllerRegistry& controllers, LayoutLoader& layouts);

}  // namespace ostrel
