#pragma once
// A radio station of the menu starts playing: the menu plays it, remembers it and shows it on the
// category view shown.

#include "app/EventBus.h"
#include "data/TreeNode.h"

namespace ostrel {

struct RadioPlayStartArgs {
  // The station's entry: its `cover_url`, `name` and stream `content`.
  TreeNodePtr station;
};

OSTREL_EVENT(RadioPlayStartEvent, RadioPlayStart, onRadioPlayStart, RadioPlayStartArgs);

}  // namespace ostrel
