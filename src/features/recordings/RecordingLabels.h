#pragma once
// What an entry of the recordings column says about one recording: its title, taken from the
// recording's "::"-separated name, and its second line, the time it spans or why it failed. The
// menu builds its entries with these, and the column writes them again when the recordings reload.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "helpers/Record.h"
#include "helpers/Time.h"

namespace ostrel {

class RecordingLabels {
public:
  // The catalogue key of each recording failure reason, from 0.
  static constexpr std::array<std::string_view, 12> npvrFailureReasons{
      "npvrQuotaExceeded",           "npvrCustomerNotExist",          "npvrChannelNotExist",
      "npvrEpgNotRecordable",        "npvrEntitlementNotExist",       "npvrExternalFailedToRecord",
      "npvrNpvrChannelNotExist",     "npvrScheduleDeleted",           "npvrEpgDoesNotExist",
      "npvrTooLongInScheduledState", "npvrChannelEntitlementExpired", "npvrNpvrChannelEntitlementExpired"};

  // The second piece of the name; empty when there is none.
  [[nodiscard]] static std::string title(const Record& recording);
  // The text of a failed recording's reason; none for a reason outside the list.
  [[nodiscard]] static std::optional<std::string> getSubTextForFailed(const Record& recording);
  // Its failure, or its span as "YYYY/MM/DD hh:mm - YYYY/MM/DD hh:mm" in local time. A date the name
  // lacks, or cannot be read, is the time's now: an ongoing recording's name has no end yet.
  [[nodiscard]] static std::string subText(const Record& recording, const Time& time);
};

}  // namespace ostrel
