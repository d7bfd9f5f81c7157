#pragma once
// What the parental controller reads of the rating ceiling dialog: the level the user ticked.

namespace ostrel {

class RatingChoice {
public:
  virtual ~RatingChoice() = default;
  // 0 for no ceiling, else 1 ("G") to 6 ("X").
  [[nodiscard]] virtual int getCheckBoxIndex() const = 0;
};

}  // namespace ostrel
