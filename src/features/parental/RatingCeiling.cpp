/*
 * Decides whether a product's ratings go over the user's ceiling, and converts between stored
 * ceilings and dialog levels. blocks() hands each rating system to decide(), which answers
 * blocked, allowed or nothing; a shared label wins first, then the first ordered system with an
 * answer settles it. The dialog conversions use the same MPAA scale, so a level and the comparison
 * mean the same rating.
 */
#include "features/parental/RatingCeiling.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace ostrel {
namespace {

// Positions count from 1 in these scales: "NR" (1) is never blocked, "Disable" (8) blocks nothing.
constexpr std::array<std::string_view, 8> kMpaaScale = {"NR", "G", "PG", "PG-13", "R", "NC-17", "X", "Disable"};

// The ordered systems; the scales of all but the first are empty, so they never decide.
const std::array<std::pair<std::string_view, std::span<const std::string_view>>, 4> kScales = {{
    {"mpaa_rating", kMpaaScale},
    {"mex_rating", {}},
    {"vchip_rating", {}},
    {"age_rating", {}},
}};

// Values under these keys are lists matched by equality; they have no order and can only block,
// never allow.
constexpr std::array<std::string_view, 2> kLabelLists = {"content_rating", "content_ratings"};

// Gives the position from 1, or none for a missing value or one the scale does not hold. The match
// is exact, including upper and lower case.
std::optional<int> positionIn(std::span<const std::string_view> scale, const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  const auto it = std::find(scale.begin(), scale.end(), *value);
  if (it == scale.end()) return std::nullopt;
  return static_cast<int>(it - scale.begin()) + 1;
}

std::optional<std::string> userCeiling(const UserSettings& settings, std::string_view system) {
  if (system == RatingCeiling::kMpaa) return settings.mpaaRating;
  return settings.other(system).asText();
}

bool sharesLabel(const Record& productLabels, const Record& userLabels) {
  for (const auto user : userLabels.elements()) {
    const auto label = user.asText();
    // Entries that are not text are skipped; otherwise two of them would compare as equal empty
    // optionals and block the product.
    if (!label) continue;
    for (const auto product : productLabels.elements()) {
      if (product.asText() == label) return true;
    }
  }
  return false;
}

// Whether this system blocks the product; none when it decides nothing.
std::optional<bool> decide(std::string_view system, const Record& value, const UserSettings& settings) {
  if (std::find(kLabelLists.begin(), kLabelLists.end(), system) != kLabelLists.end()) {
    if (sharesLabel(value, settings.other(system))) return true;
    return std::nullopt;
  }
  const auto scale = std::find_if(kScales.begin(), kScales.end(), [&](const auto& s) { return s.first == system; });
  if (scale == kScales.end()) return std::nullopt;
  const auto product = positionIn(scale->second, value.asText());
  const auto ceiling = positionIn(scale->second, userCeiling(settings, system));
  if (!product || !ceiling) return std::nullopt;
  // A rating equal to the ceiling is allowed: with "PG-13" (4) as the ceiling, "R" (5) is blocked
  // and "PG-13" is not.
  return *product > *ceiling;
}

}  // namespace

bool RatingCeiling::blocks(const Record& rating, const UserSettings& settings) {
  // The label lists go first: a match blocks whatever an ordered system would allow.
  for (const auto list : kLabelLists) {
    if (rating.has(list) && decide(list, rating.member(list), settings).value_or(false)) return true;
  }
  for (const auto& [system, value] : rating.members()) {
    // An allowing verdict ends the search as well as a blocking one. Label lists met again here
    // decide nothing, since a match has already returned.
    if (const auto verdict = decide(system, value, settings)) return *verdict;
  }
  return false;
}

int RatingCeiling::openingLevel(const std::optional<std::string>& ceiling) {
  const auto position = positionIn(kMpaaScale, ceiling);
  // "Disable" needs its own test because its position, 8, would otherwise give level 7. "NR" gives
  // 0 by the subtraction.
  if (!position || *ceiling == kDisable) return 0;
  return *position - 1;
}

std::string RatingCeiling::ceilingForLevel(int level) {
  if (level < 1 || level > kLevels) return std::string(kDisable);
  // The level serves directly as the index because "NR" fills index 0. "PG-13" has position 4,
  // opens as level 3, and level 3 gives "PG-13" again.
  return std::string(kMpaaScale[static_cast<std::size_t>(level)]);
}

}  // namespace ostrel
