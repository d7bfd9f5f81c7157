#pragma once
// A widget's hit-test node: the widget's visuals that take touches and its children's nodes. Inside
// a window the deepest and latest-attached widget under the finger is asked first, then its
// ancestors. A node that the finger has left after it was used tells its subtree with a synthetic
// end, so that a pressed button can show itself released.

#include <memory>
#include <optional>
#include <vector>

#include "engine/Prop.h"
#include "ui/input/GestureEvent.h"
#include "ui/input/TouchAnswer.h"

namespace ostrel {

class Widget;

// What a walk settled: the answer, and the widget that took the event, if one did.
struct InputResult {
  TouchAnswer answer = TouchAnswer::Decline;
  std::shared_ptr<Widget> taker;
};

class InputCtx {
public:
  explicit InputCtx(Widget& owner) : owner_(owner) {}
  InputCtx(const InputCtx&) = delete;
  InputCtx& operator=(const InputCtx&) = delete;

  [[nodiscard]] Widget& parentWidget() const { return owner_; }

  // A visual of the widget that takes touches; it must have a deck. Listed as often as added.
  bool addProp(const PropPtr& prop);
  // Every occurrence.
  void removeProp(const PropPtr& prop);
  [[nodiscard]] const std::vector<PropPtr>& getProps() const { return props_; }

  // A child's node, asked before the earlier ones; at `position` (from 1) when given.
  void addSubCtx(const std::shared_ptr<Widget>& child, std::optional<int> position = std::nullopt);
  // The first occurrence.
  void removeSubCtx(const Widget* child);
  [[nodiscard]] std::vector<std::shared_ptr<Widget>> getSubCtxs() const;

  [[nodiscard]] bool recentlyUsed() const { return recentlyUsed_; }

  // The walk of this node for one event at the event's point.
  InputResult handleInput(const GestureEvent& event);
  // Whether the screen point lies within the owner's laid-out rectangle.
  [[nodiscard]] bool contains(float x, float y) const;

private:
  [[nodiscard]] bool propsContain(float x, float y) const;
  InputResult walk(const GestureEvent& event);
  InputResult walkChildren(const GestureEvent& event);
  InputResult askOwner(const GestureEvent& event);

  Widget& owner_;
  std::vector<PropPtr> props_;
  std::vector<std::weak_ptr<Widget>> children_;
  bool recentlyUsed_ = false;
};

}  // namespace ostrel
