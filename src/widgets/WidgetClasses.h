#pragma once
// Registers the toolkit's widget classes under the names that layout files use.

namespace ostrel {

class LayoutLoader;

void registerWidgets(LayoutLoader& loader);

}  // namespace ostrel
