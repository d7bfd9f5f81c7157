/*
 * Keeps the instant the guide's view stands at and turns a tap on an arrow into a step of one day.
 * A tap goes through changeDay, which first moves the view and then has onDayChange store the day,
 * write the date and set the arrows.
 */
#include "features/guide/EPGDaySwitcher.h"

#include "features/guide/GuideTime.h"

namespace ostrel {

void EPGDaySwitcher::initialize(const Record& options) {
  Widget::initialize(options);
  limitMin = static_cast<int>(options.number("limitMin").value_or(0));
  limitMax = static_cast<int>(options.number("limitMax").value_or(0));
  if (const auto day = options.number("day")) day_ = *day;
}

std::shared_ptr<EPGDaySwitcherButton> EPGDaySwitcher::prevDay() const {
  return exposed<EPGDaySwitcherButton>("prevDay");
}
std::shared_ptr<EPGDaySwitcherButton> EPGDaySwitcher::nextDay() const {
  return exposed<EPGDaySwitcherButton>("nextDay");
}

void EPGDaySwitcher::onDaySwitcherTouchTap(const EPGDaySwitcherButton& button) {
  if (!day_) return;
  changeDay(GuideTime::shiftDays(*day_, button.isPrev() ? -1 : 1));
}

void EPGDaySwitcher::changeDay(double newDay) {
  if (moveView) moveView(newDay);
  onDayChange(newDay);
}

// Both limits are counted from now: with limitMin 24 and limitMax 168, the back arrow goes dead
// from 24 hours before now and the forward one from 144 hours after. Without a clock the new day
// itself stands in for now.
void EPGDaySwitcher::onDayChange(double newDay) {
  day_ = newDay;
  if (const auto indicator = exposed<TextContainer>("dateIndicator")) indicator->setText(GuideTime::dayLabel(newDay));
  const double t = now ? now() : newDay;
  const double min = t - limitMin * GuideTime::kSecondsPerHour;
  const double max = t + (limitMax - limitMin) * GuideTime::kSecondsPerHour;
  const auto prev = prevDay();
  const auto next = nextDay();
  if (!prev || !next) return;
  if (newDay >= max) {
    prev->activate();
    next->deactivate();
  } else if (newDay <= min) {
    prev->deactivate();
    next->activate();
  } else {
    prev->activate();
    next->activate();
  }
}

std::string EPGDaySwitcher::dateText() const {
  const auto indicator = exposed<TextContainer>("dateIndicator");
  return indicator ? indicator->text() : std::string();
}

void EPGDaySwitcher::destroy() {
  moveView = nullptr;
  Widget::destroy();
}

}  // namespace ostrel
