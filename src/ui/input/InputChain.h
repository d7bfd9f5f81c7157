#pragma once
// A window's list of root hit-test nodes, asked last-added first. A window's chain holds the
// window's own node.

#include <memory>
#include <vector>

#include "ui/input/GestureEvent.h"
#include "ui/input/InputCtx.h"

namespace ostrel {

class Widget;

class InputChain {
public:
  InputChain() = default;
  InputChain(const InputChain&) = delete;
  InputChain& operator=(const InputChain&) = delete;

  void addInputCtx(const std::shared_ptr<Widget>& root);
  // Every occurrence.
  void removeInputCtx(const Widget* root);
  [[nodiscard]] std::vector<std::shared_ptr<Widget>> getSubcontexts() const;

  InputResult handleChainInput(const GestureEvent& event);

private:
  std::vector<std::weak_ptr<Widget>> roots_;
};

}  // namespace ostrel
