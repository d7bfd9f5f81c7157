#pragma once
// A widget that is a whole screen, an overlay or a pop-up. It owns a drawing layer, which enters
// the layer list when the window is shown, and an input chain holding its own hit-test node, which
// the input manager asks while the window is in the input list. A window is attached from birth and
// laid out against the screen while it is built.

#include <memory>
#include <string_view>

#include "ui/Widget.h"
#include "ui/input/InputChain.h"

namespace ostrel {

class Window;
using WindowPtr = std::shared_ptr<Window>;

class Window : public Widget {
public:
  [[nodiscard]] std::string_view className() const override { return "Window"; }

  void initialize(const Record& options) override;
  [[nodiscard]] std::optional<int> getPriorityForChild(std::optional<int> step) const override;
  void destroy() override;

  // The window stack calls it when the window becomes the active one.
  virtual void setActive() {}

  // What becomes of an event when one of the window's widgets has taken the end of an earlier touch
  // in its place: the windows below see it (Take), unless the window keeps such an event (Swallow).
  [[nodiscard]] virtual TouchAnswer afterEndTaken(const GestureEvent&) { return TouchAnswer::Take; }

  [[nodiscard]] InputChain& inputChain() { return inputChain_; }
  [[nodiscard]] const LayerPtr& layer() const { return getRenderCtx()->ownLayer(); }
  [[nodiscard]] WindowPtr self() { return std::static_pointer_cast<Window>(shared_from_this()); }

private:
  InputChain inputChain_;
};

}  // namespace ostrel
