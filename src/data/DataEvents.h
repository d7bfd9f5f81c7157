#pragma once
// Events whose arguments carry content nodes.

#include <memory>
#include <optional>

#include "app/EventBus.h"
#include "data/TreeNode.h"

namespace ostrel {

class Widget;

// What a screen shows now: the node whose name is the title, and whether there is a level to go
// back to (true), none (false), or no word on it (a plain selection).
struct UpdateArgs {
  TreeNodePtr dataSource;
  std::optional<bool> subLevel;
  std::shared_ptr<Widget> sender;
};

OSTREL_EVENT(UpdateEvent, Update, onUpdate, UpdateArgs);

}  // namespace ostrel
