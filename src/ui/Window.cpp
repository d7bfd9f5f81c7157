/*
 * Ties a window into its own input chain at start, with a drawing layer of its own; destroy takes
 * it out of that chain and out of whichever managers exist.
 */
#include "ui/Window.h"

#include "ui/RenderMgr.h"
#include "ui/input/InputMgr.h"

namespace ostrel {
namespace {

constexpr int kWindowStep = 100;

}  // namespace

void Window::initialize(const Record& options) {
  markWindow();
  Widget::initialize(options);
  if (auto background = options.text("appBackground"); background && RenderMgr::current()) {
    RenderMgr::current()->setBackground(*background);
  }
  priority = 0;
  inputChain_.addInputCtx(shared_from_this());
  updateDimensions();
  getRenderCtx()->addLayer();
}

std::optional<int> Window::getPriorityForChild(std::optional<int> step) const {
  if (!priority) return std::nullopt;
  // At priority 0 a child with no step gets 0 + 1 * 100 = 100, and step 3 gives 300.
  return *priority + step.value_or(1) * kWindowStep;
}

void Window::destroy() {
  if (destroyed()) return;
  Widget::destroy();
  setAttached(false);
  inputChain_.removeInputCtx(this);
  if (auto* renderMgr = RenderMgr::current()) renderMgr->removeRenderCtx(*getRenderCtx());
  if (auto* inputMgr = InputMgr::current()) inputMgr->removeWindow(this);
}

}  // namespace ostrel
