#pragma once
// The guide's day indicator with its two arrows: it shows the date of the view and moves the view
// one calendar day back or forward at the same time of day, within the guide's range.

#include <functional>
#include <memory>
#include <optional>

#include "features/guide/EPGDaySwitcherButton.h"
#include "helpers/Time.h"
#include "ui/Widget.h"
#include "widgets/TextContainer.h"

namespace ostrel {

class EPGDaySwitcher : public Widget {
public:
  [[nodiscard]] std::string_view className() const override { return "EPGDaySwitcher"; }

  void initialize(const Record& options) override;
  void destroy() override;

  void onDaySwitcherTouchTap(const EPGDaySwitcherButton& button);
  // Moves the view to the day, then shows it.
  void changeDay(double newDay);
  // Shows the day and sets the arrows for the limits around now.
  void onDayChange(double newDay);
  [[nodiscard]] std::optional<double> day() const { return day_; }
  [[nodiscard]] std::string dateText() const;

  int limitMin = 0;  // hours
  int limitMax = 0;  // hours
  Time::Now now;
  // Scrolls the grid and the ruler so that the view's left edge shows the instant.
  std::function<void(double instant)> moveView;

private:
  [[nodiscard]] std::shared_ptr<EPGDaySwitcherButton> prevDay() const;
  [[nodiscard]] std::shared_ptr<EPGDaySwitcherButton> nextDay() const;

  std::optional<double> day_;
};

}  // namespace ostrel
