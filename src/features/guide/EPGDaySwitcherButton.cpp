/*
 * Sets an arrow's two pictures from its type, where anything but "prev" points forward, and passes
 * a tap on to the switcher that is its parent.
 */
#include "features/guide/EPGDaySwitcherButton.h"

#include "features/guide/EPGDaySwitcher.h"

namespace ostrel {

void EPGDaySwitcherButton::initialize(const Record& options) {
  Widget::initialize(options);
  prev_ = options.text("type") == "prev";
  activeTextureName_ = prev_ ? "img/shared/prev_active.png" : "img/shared/next_active.png";
  inactiveTextureName_ = prev_ ? "img/shared/prev_inactive.png" : "img/shared/next_inactive.png";
  setBackground(activeTextureName_);
  getInputCtx().addProp(rootProp());
}

void EPGDaySwitcherButton::activate() {
  setState(ACTIVE_STATE);
  setBackground(activeTextureName_);
}

void EPGDaySwitcherButton::deactivate() {
  setState(INACTIVE_STATE);
  setBackground(inactiveTextureName_);
}

std::optional<TouchAnswer> EPGDaySwitcherButton::onTouchTap(const GestureEvent&) {
  const auto switcher = std::dynamic_pointer_cast<EPGDaySwitcher>(parent());
  if (state() == INACTIVE_STATE || !switcher) return TouchAnswer::Decline;
  // Keeps the button alive until the switcher has finished with the reference it is handed, even
  // if the button is removed meanwhile.
  const auto keep = shared_from_this();
  switcher->onDaySwitcherTouchTap(*this);
  return TouchAnswer::Take;
}

}  // namespace ostrel
