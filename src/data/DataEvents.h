#pragma once
// Events whose arguments carry content nodes.

#include <optional>

#include "app/EventBus.h"
#include "data/TreeNode.h"

namespace ostrel {

// A node whose content a screen should show again, with the level of the menu it stands on.
struct UpdateArgs {
  TreeNodePtr dataSource;
  std::optional<int> subLevel;
};

OSTREL_EVENT(UpdateEvent, Update, onUpdate, UpdateArgs);

}  // namespace ostrel
