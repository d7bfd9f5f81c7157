#pragma once
// The base of every controller: what it listens to on the bus, the content node it owns, the
// routing of a click to the controller and action that the clicked widget names, and the clearing
// at the end of a session.

#include <memory>
#include <optional>
#include <string_view>

#include "app/AppEvents.h"
#include "app/EventBus.h"
#include "data/TreeNode.h"

namespace ostrel {

class ControllerBase : public EventListener, public ClickEvent::Handler {
public:
  // Releases what the controller made: its windows, its side bars, its listeners.
  virtual void destroyAssets() {}

  // Routes the click to the sender's `controller` and its `action`; false when either is missing or
  // names nothing.
  bool onClick(const ClickArgs& args) override;

  // `destroyAssets`, then the children of the node it owns go and it forgets the node.
  void clear() override;

  // The content node this controller owns, if any.
  TreeNodePtr dataSource;

protected:
  // An action that layout data names on this controller; none when it has no action of that name.
  virtual std::optional<bool> callAction(std::string_view action, const ClickArgs& args);

  // Registers this controller for an event of the bus; stopListening() takes every registration away.
  void listen(EventKey key);
  void stopListening();
};

}  // namespace ostrel
