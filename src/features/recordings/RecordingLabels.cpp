/*
 * Turns a recording's record into the two lines of its entry. Both lines split the name at "::":
 * piece 1 is the title, pieces 2 and 3 are the start and end, counted from 0. A failed recording
 * shows its reason instead of the span.
 */
#include "features/recordings/RecordingLabels.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "helpers/Gettext.h"
#include "helpers/String.h"
#include "helpers/Time.h"

namespace ostrel {
namespace {

std::string formatted(double timestamp) {
  const auto local = Time::stampToDate(timestamp);
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", local.year, local.month, local.day, local.hour,
                local.min);
  return text;
}

std::string piece(const std::vector<std::string>& pieces, std::size_t index) {
  return index < pieces.size() ? pieces[index] : std::string();
}

// Unlike piece, this tells a missing piece from an empty one. The view points into `pieces`, which
// must outlive it.
std::optional<std::string_view> presentPiece(const std::vector<std::string>& pieces, std::size_t index) {
  if (index >= pieces.size()) return std::nullopt;
  return pieces[index];
}

std::vector<std::string> namePieces(const Record& recording) {
  return str::split(recording.text("name").value_or(""), "::");
}

}  // namespace

std::string RecordingLabels::title(const Record& recording) { return piece(namePieces(recording), 1); }

std::optional<std::string> RecordingLabels::getSubTextForFailed(const Record& recording) {
  const auto reason = recording.integer("failure_reason");
  // The reason indexes the table of 12 keys, so 0 to 11 pass and 12 or -1 gives none.
  if (!reason || *reason < 0 || *reason >= static_cast<std::int64_t>(npvrFailureReasons.size())) return std::nullopt;
  return gettext(npvrFailureReasons[static_cast<std::size_t>(*reason)]);
}

std::string RecordingLabels::subText(const Record& recording, const Time& time) {
  // A failed recording without a listed reason gets an empty line, never its span.
  if (recording.text("npvr_state") == "failed") return getSubTextForFailed(recording).value_or("");
  const auto pieces = namePieces(recording);
  return formatted(time.iso8601ToTimestamp(presentPiece(pieces, 2))) + " - " +
         formatted(time.iso8601ToTimestamp(presentPiece(pieces, 3)));
}

}  // namespace ostrel
