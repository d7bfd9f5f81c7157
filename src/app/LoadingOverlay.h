#pragma once
// The full-screen window shown while something loads. It swallows every touch but the long hold,
// which passes to the windows below it. Its look comes from its layout file; without one it still
// covers the whole screen.

#include <string_view>
#include <vector>

#include "ui/Window.h"

namespace ostrel {

class LoadingOverlay : public Window {
public:
  [[nodiscard]] std::string_view className() const override { return "LoadingOverlay"; }
  void initialize(const Record& options) override;
  void destroy() override;

  // Off the screen its children are taken off too, so that its spinner stops turning: a screen at
  // rest must leave the host nothing to wake for. Back on the screen they return, in their order.
  void leaveScreen();
  void enterScreen();

protected:
  std::optional<TouchAnswer> onTouchDown(const GestureEvent&) override { return TouchAnswer::Swallow; }
  std::optional<TouchAnswer> onTouchMove(const GestureEvent&) override { return TouchAnswer::Swallow; }
  std::optional<TouchAnswer> onTouchUp(const GestureEvent&) override { return TouchAnswer::Swallow; }
  std::optional<TouchAnswer> onTouchCancel(const GestureEvent&) override { return TouchAnswer::Swallow; }
  std::optional<TouchAnswer> onTouchTap(const GestureEvent&) override { return TouchAnswer::Swallow; }
  std::optional<TouchAnswer> onTouchDragStart(const GestureEvent&) override { return TouchAnswer::Swallow; }
  std::optional<TouchAnswer> onTouchDrag(const GestureEvent&) override { return TouchAnswer::Swallow; }
  std::optional<TouchAnswer> onTouchDragEnd(const GestureEvent&) override { return TouchAnswer::Swallow; }

private:
  std::vector<WidgetPtr> parked_;
};

}  // namespace ostrel
