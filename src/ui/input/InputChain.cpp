/*
 * Keeps weak references to root widgets and walks them for an event, stopping at the first answer
 * other than Decline.
 */
#include "ui/input/InputChain.h"

#include <algorithm>

#include "ui/Widget.h"

namespace ostrel {

void InputChain::addInputCtx(const std::shared_ptr<Widget>& root) {
  if (root) roots_.push_back(root);
}

void InputChain::removeInputCtx(const Widget* root) {
  std::erase_if(roots_, [&](const std::weak_ptr<Widget>& r) { return r.lock().get() == root || r.expired(); });
}

std::vector<std::shared_ptr<Widget>> InputChain::getSubcontexts() const {
  std::vector<std::shared_ptr<Widget>> out;
  for (const auto& root : roots_) {
    if (auto strong = root.lock()) out.push_back(std::move(strong));
  }
  return out;
}

InputResult InputChain::handleChainInput(const GestureEvent& event) {
  for (auto i = roots_.size(); i > 0; --i) {
    // A handler may shrink the list: if the root at i = 3 removes two of three, i = 2 exceeds the
    // size 1 and is skipped.
    if (i > roots_.size()) continue;
    const auto root = roots_[i - 1].lock();
    if (!root) continue;
    auto result = root->getInputCtx().handleInput(event);
    if (result.answer != TouchAnswer::Decline) return result;
  }
  return {};
}

}  // namespace ostrel
