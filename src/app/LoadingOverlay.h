#pragma once
// The full-screen window shown while something loads. It swallows every touch but the long hold,
// which passes to the windows below it. Its look comes from its layout file; without one it still
// covers the whole screen.

#include <string_view>

#include "ui/Window.h"

namespace ostrel {

class LoadingOverlay : public Window {
public:
  [[nodiscard]] std::string_view className() const override { return "LoadingOverlay"; }
  void initialize(const Record& options) override;

protected:
  std::optional<TouchAnswer> onTouchDown(const GestureEvent&) override { return TouchAnswer::Swallow; }
  std::optional<TouchAnswer> onTouchMove(const GestureEvent&) override { return TouchAnswer::Swallow; }
  std::optional<TouchAnswer> onTouchUp(const GestureEvent&) override { return TouchAnswer::Swallow; }
  std::optional<TouchAnswer> onTouchCancel(const GestureEvent&) override { return TouchAnswer::Swallow; }
  std::optional<TouchAnswer> onTouchTap(const GestureEvent&) override { return TouchAnswer::Swallow; }
  std::optional<TouchAnswer> onTouchDragStart(const GestureEvent&) override { return TouchAnswer::Swallow; }
  std::optional<TouchAnswer> onTouchDrag(const GestureEvent&) override { return TouchAnswer::Swallow; }
  std::optional<TouchAnswer> onTouchDragEnd(const GestureEvent&) override { return TouchAnswer::Swallow; }
};

}  // namespace ostrel
