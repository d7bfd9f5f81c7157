/*
 * Carries one event through a widget's subtree and returns the first answer other than Decline.
 * handleInput chooses between the event itself and an End, walk puts the children before the
 * owner, and askOwner calls the owner's handler. Asking the owner sets recentlyUsed_, which later
 * lets handleInput send the End. Children are held weakly, so entries of dead widgets are skipped.
 */
#include "ui/input/InputCtx.h"

#include <algorithm>
#include <cstddef>

#include "helpers/Log.h"
#include "ui/Widget.h"

namespace ostrel {

bool InputCtx::addProp(const PropPtr& prop) {
  if (!prop || !prop->deck()) {
    Log::error("InputCtx prop must have a deck to properly handle input.");
    return false;
  }
  props_.push_back(prop);
  return true;
}

void InputCtx::removeProp(const PropPtr& prop) { std::erase(props_, prop); }

void InputCtx::addSubCtx(const std::shared_ptr<Widget>& child, std::optional<int> position) {
  if (!child) return;
  auto at = children_.end();
  // With three children, position 1 inserts at the front and 3 before the present third; 0, 4 or
  // none appends.
  if (position && *position >= 1 && static_cast<std::size_t>(*position) <= children_.size()) {
    at = children_.begin() + (*position - 1);
  }
  children_.insert(at, child);
}

void InputCtx::removeSubCtx(const Widget* child) {
  // A null child would otherwise match the first expired entry, whose lock also gives null.
  if (!child) return;
  const auto it = std::find_if(children_.begin(), children_.end(),
                               [&](const std::weak_ptr<Widget>& c) { return c.lock().get() == child; });
  if (it != children_.end()) children_.erase(it);
}

std::vector<std::shared_ptr<Widget>> InputCtx::getSubCtxs() const {
  std::vector<std::shared_ptr<Widget>> out;
  for (const auto& child : children_) {
    if (auto strong = child.lock()) out.push_back(std::move(strong));
  }
  return out;
}

bool InputCtx::contains(float x, float y) const {
  const auto& prop = owner_.rootProp();
  if (!prop || !owner_.width || !owner_.height) return false;
  prop->updateWorld();
  const auto corner = prop->worldLocation();
  // Both edges count: with the corner at x = 10 and a width of 50, 10 and 60 are inside.
  return x >= corner.x && y >= corner.y && x <= corner.x + *owner_.width && y <= corner.y + *owner_.height;
}

bool InputCtx::propsContain(float x, float y) const {
  return std::any_of(props_.begin(), props_.end(), [&](const PropPtr& p) { return p->hitTest({x, y}); });
}

InputResult InputCtx::handleInput(const GestureEvent& event) {
  if (event.kind == TouchKind::End || contains(event.x, event.y)) return walk(event);
  if (!recentlyUsed_) return {};
  // The finger has left this subtree since it was used: it hears of that once, in place of the event.
  GestureEvent end = event;
  end.kind = TouchKind::End;
  auto result = walk(end);
  // Cleared after the walk, because askOwner sets it again when the End reaches this node's owner.
  recentlyUsed_ = false;
  // The taker is dropped, so the input manager sees a Take without a widget to capture.
  return {result.answer, nullptr};
}

InputResult InputCtx::walk(const GestureEvent& event) {
  auto result = walkChildren(event);
  if (result.answer != TouchAnswer::Decline) return result;
  return askOwner(event);
}

InputResult InputCtx::walkChildren(const GestureEvent& event) {
  // By position from the last, reading the list again at each step: a handler may change it.
  for (auto i = children_.size(); i > 0; --i) {
    if (i > children_.size()) continue;
    const auto child = children_[i - 1].lock();
    if (!child) continue;
    auto result = child->getInputCtx().handleInput(event);
    if (result.answer != TouchAnswer::Decline) return result;
  }
  return {};
}

InputResult InputCtx::askOwner(const GestureEvent& event) {
  if (props_.empty()) return {};
  if (event.kind != TouchKind::End && !propsContain(event.x, event.y)) return {};
  // Set before the answer is known: a handler that declines a down can still get the End.
  recentlyUsed_ = true;
  const auto keep = owner_.shared_from_this();  // the handler may drop the widget's last owner
  const auto answer = owner_.handleTouch(event);
  if (!answer) return {};
  if (*answer == TouchAnswer::Take) return {TouchAnswer::Take, keep};
  return {*answer, nullptr};
}

}  // namespace ostrel
