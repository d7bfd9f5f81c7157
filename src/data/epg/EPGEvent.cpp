/*
 * Reads what a programme's cell shows out of the JSON object once and keeps the result.
 */
#include "data/epg/EPGEvent.h"

#include "helpers/Time.h"

namespace ostrel {

const EPGEvent::Look& EPGEvent::look() const {
  if (look_) return *look_;
  const auto programme = record();
  Look look;
  look.title = programme.text("title").value_or("");
  look.recordable = programme.boolean("recordable").value_or(false);
  const auto catchup = programme.record("catchup_event");
  look.catchup = catchup.isObject();
  const auto instant = [&](std::string_view key) -> std::optional<double> {
    const auto text = catchup.text(key);
    return text ? Time::iso8601Instant(*text) : std::nullopt;
  };
  if (look.catchup) {
    look.catchupFrom = instant("available_from");
    look.catchupTill = instant("available_till");
  }
  // From here on the stored copy answers, so changes to `fields` after the first call no longer
  // show in the look.
  return look_.emplace(std::move(look));
}

}  // namespace ostrel
