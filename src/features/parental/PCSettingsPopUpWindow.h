#pragma once
// The rating ceiling dialog: check boxes in one column or more, one per rating from the lowest up and
// a last one for no ceiling. Ticking a rating ticks every rating below it, and some box is always ticked;
// the parental controller reads the level chosen when the user confirms.

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "features/parental/RatingBoxes.h"
#include "features/parental/RatingChoice.h"
#include "widgets/CheckBox.h"
#include "widgets/PopUpWindow.h"

namespace ostrel {

class PCSettingsPopUpWindow : public PopUpWindow, public RatingChoice {
public:
  static constexpr std::string_view kClassName = "PCSettingsPopUpWindow";
  static constexpr std::string_view kCheckBoxVariant = "PCSettings";

  [[nodiscard]] std::string_view className() const override { return kClassName; }

  void initialize(const Record& options) override;
  void applyDimensions() override;
  void destroy() override;

  // The highest rating ticked, from 1; 0 when only the no-ceiling box is.
  [[nodiscard]] int getCheckBoxIndex() const override { return ladder_.level(); }

  // In the order of their labels; the last one is the no-ceiling box.
  [[nodiscard]] const std::vector<CheckBoxPtr>& checkBoxes() const { return checkBoxes_; }

private:
  void setCallbacks();
  // Shows on every box what the ladder holds.
  void verifyCheckboxesState();

  std::vector<CheckBoxPtr> checkBoxes_;
  RatingBoxes ladder_{0, std::nullopt};
  LayoutValue checkBoxOffsetYDefault_ = 0.0;
  LayoutValue checkBoxOffsetXDefault_ = 0.0;  // the boxes' own, for the first column
  std::size_t columns_ = 1;
  bool placed_ = false;
};

}  // namespace ostrel
