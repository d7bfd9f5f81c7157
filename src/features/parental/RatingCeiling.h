#pragma once
// The rating ceiling: whether a product's ratings go above what the user allows, and the levels of
// the ceiling dialog. Level 0 is no ceiling; levels 1 to 6 allow up to "G" ... "X".

#include <optional>
#include <string>
#include <string_view>

#include "app/UserSettings.h"
#include "helpers/Record.h"

namespace ostrel {

class RatingCeiling {
public:
  static constexpr std::string_view kMpaa = "mpaa_rating";
  static constexpr std::string_view kDisable = "Disable";
  static constexpr int kLevels = 6;  // the ceilings "G" to "X"; the dialog adds the disable box

  // True when one of the product's rating systems is above the user's ceiling. Lists of labels
  // ("content_rating", "content_ratings") block when they share a label with the user's list of
  // the same key; the ordered systems block a value above the user's value for that system.
  // Systems the client does not know, and values outside a system's scale, decide nothing.
  [[nodiscard]] static bool blocks(const Record& rating, const UserSettings& settings);

  // The level the dialog opens with for a stored ceiling: 0 for none, "Disable", "NR" or a value
  // outside the scale.
  [[nodiscard]] static int openingLevel(const std::optional<std::string>& ceiling);
  // The ceiling stored for a level the dialog gave.
  [[nodiscard]] static std::string ceilingForLevel(int level);
};

}  // namespace ostrel
