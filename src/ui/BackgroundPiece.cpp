/*
 * Re-textures the widget's quad at each dimension update, and leaves the quad untouched while
 * there is no current screen or the width is unset.
 */
#include "ui/BackgroundPiece.h"

#include "engine/Quad.h"
#include "ui/RenderMgr.h"

namespace ostrel {

void BackgroundPiece::updateDimensions() {
  Widget::updateDimensions();
  const auto* screen = RenderMgr::current();
  auto* quad = dynamic_cast<Quad*>(deck().get());
  if (!screen || !quad || !rootProp() || !width) return;
  rootProp()->setTexture(screen->background()->texture());
  quad->setUv(screen->backgroundUvUnder(screenRect()));
}

}  // namespace ostrel
