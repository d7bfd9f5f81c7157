#pragma once
// What the favourite lists need of the main menu, plugged in by the client: the menu's own entry
// for a list node, so that a new list looks like the lists the menu built itself.

#include <functional>

#include "data/TreeNode.h"
#include "widgets/carousels/CarouselItem.h"

namespace ostrel {

struct FavoritesMenu {
  std::function<CarouselItemPtr(const TreeNodePtr& list)> buildEntry;
};

}  // namespace ostrel
