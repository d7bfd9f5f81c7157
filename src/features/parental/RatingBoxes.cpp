/*
 * Keeps the ticks as a row of flags in which the ticked levels run without a gap from box 1.
 * tick() and untick() rewrite the row around the box touched, and level() reads the result from
 * the top down.
 */
#include "features/parental/RatingBoxes.h"

#include <algorithm>

namespace ostrel {

RatingBoxes::RatingBoxes(std::size_t count, std::optional<int> level) : boxes_(count, false) {
  if (!level || count == 0) return;
  // Without a level nothing is ticked; a level past the last ceiling is cut to count - 1, so it
  // never ticks the disable box.
  if (*level <= 0) {
    boxes_.back() = true;
    return;
  }
  set(1, std::min(static_cast<std::size_t>(*level), count - 1), true);
}

void RatingBoxes::set(std::size_t from, std::size_t to, bool value) {
  for (std::size_t box = from; box <= to && box <= boxes_.size(); ++box) boxes_[box - 1] = value;
}

void RatingBoxes::tick(std::size_t box) {
  const auto n = boxes_.size();
  if (box < 1 || box > n) return;
  if (box == n) {
    set(1, n - 1, false);
    boxes_.back() = true;
    return;
  }
  set(1, box, true);
  set(box + 1, n, false);
}

void RatingBoxes::untick(std::size_t box) {
  const auto n = boxes_.size();
  if (box < 1 || box > n) return;
  // With 8 boxes and level 5 ticked, unticking box 3 leaves 1 and 2, so the level becomes 2.
  if (box < n) {
    set(1, box - 1, true);
    set(box, n, false);
  }
  // The disable box is left only by ticking a level, and it takes over when no level is left.
  if (std::none_of(boxes_.begin(), boxes_.end(), [](bool b) { return b; })) boxes_.back() = true;
}

int RatingBoxes::level() const {
  if (boxes_.size() < 2) return 0;
  for (std::size_t box = boxes_.size() - 1; box >= 1; --box) {
    if (boxes_[box - 1]) return static_cast<int>(box);
  }
  return 0;
}

}  // namespace ostrel
