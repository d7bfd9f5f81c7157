#pragma once
// The check boxes of the rating ceiling dialog as a ladder: boxes 1 to n-1 are the ceilings from
// the lowest up, box n means no ceiling. Ticking a level ticks every level below it; the disable
// box stands alone, and some box is always ticked once the user has touched one.

#include <cstddef>
#include <optional>
#include <vector>

namespace ostrel {

class RatingBoxes {
public:
  // `count` boxes, the last the disable box; `level` as the dialog opens (0: the disable box).
  RatingBoxes(std::size_t count, std::optional<int> level);

  // Box numbers count from 1.
  void tick(std::size_t box);
  void untick(std::size_t box);
  [[nodiscard]] bool ticked(std::size_t box) const { return box >= 1 && box <= boxes_.size() && boxes_[box - 1]; }
  // The highest ticked level, 0 when none is.
  [[nodiscard]] int level() const;

private:
  void set(std::size_t from, std::size_t to, bool value);

  std::vector<bool> boxes_;
};

}  // namespace ostrel
