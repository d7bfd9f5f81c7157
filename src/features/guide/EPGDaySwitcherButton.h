#pragma once
// One arrow of the day switcher: back a day ("prev") or forward. An inactive arrow lets a tap pass.

#include <string>

#include "ui/Widget.h"

namespace ostrel {

class EPGDaySwitcherButton : public Widget {
public:
  [[nodiscard]] std::string_view className() const override { return "EPGDaySwitcherButton"; }

  void initialize(const Record& options) override;
  void activate();
  void deactivate();
  [[nodiscard]] bool isPrev() const { return prev_; }

protected:
  std::optional<TouchAnswer> onTouchTap(const GestureEvent& event) override;

private:
  bool prev_ = false;
  std::string activeTextureName_;
  std::string inactiveTextureName_;
};

}  // namespace ostrel
