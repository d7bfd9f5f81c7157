/*
 * Builds the check boxes from the dialog's options, lays them out in columns and keeps them in
 * step with a RatingBoxes ladder. initialize() loads the boxes and sizes the ladder;
 * applyDimensions() places them and, the first time, connects their callbacks. From then on a
 * click changes the ladder and verifyCheckboxesState() copies the whole ladder back to the boxes,
 * so the ladder alone holds the choice.
 */
#include "features/parental/PCSettingsPopUpWindow.h"

#include <algorithm>
#include <cstdint>

#include "helpers/Gettext.h"
#include "ui/LayoutLoader.h"

namespace ostrel {

void PCSettingsPopUpWindow::initialize(const Record& options) {
  // The boxes exist before the dialog lays itself out.
  auto* loader = LayoutLoader::current();
  for (const auto& entry : options.member("checkBoxLabels").elements()) {
    const nlohmann::json box = {{"labelText", gettext(entry.text("text").value_or(""))}};
    auto checkBox = loader ? loader->load<CheckBox>("CheckBox", kCheckBoxVariant, Record(box)) : nullptr;
    // A box that does not load is left out. The ladder is sized afterwards from the boxes that
    // exist, so box numbers and vector positions agree.
    if (checkBox) checkBoxes_.push_back(std::move(checkBox));
  }
  const auto level = options.integer("ratingIndex");
  ladder_ = RatingBoxes(checkBoxes_.size(), level ? std::optional<int>(static_cast<int>(*level)) : std::nullopt);
  checkBoxOffsetYDefault_ = layoutValueOf(options.member("checkBoxOffsetY"));
  columns_ = static_cast<std::size_t>(std::max<std::int64_t>(1, options.integer("checkBoxColumns").value_or(1)));
  // Kept now because applyDimensions() overwrites offsetXDefault with a computed position.
  if (!checkBoxes_.empty()) checkBoxOffsetXDefault_ = checkBoxes_.front()->offsetXDefault;
  PopUpWindow::initialize(options);
}

void PCSettingsPopUpWindow::applyDimensions() {
  PopUpWindow::applyDimensions();
  const auto& body = popUpBg();
  if (!body || !body->height || checkBoxes_.empty()) return;
  const double top = asLength(resolve(checkBoxOffsetYDefault_, *body->height)).value_or(0);
  const double left = asLength(resolve(checkBoxOffsetXDefault_, body->width.value_or(0))).value_or(0);
  const double columnWidth = body->width.value_or(0) / static_cast<double>(columns_);
  // Columns fill top to bottom, so the ladder still reads from the first column on.
  const std::size_t rows = (checkBoxes_.size() + columns_ - 1) / columns_;
  // The row count is rounded up: 8 boxes in 3 columns give (8 + 3 - 1) / 3 = 3 rows, so the
  // columns hold 3, 3 and 2 boxes.
  double y = top;
  for (std::size_t i = 0; i < checkBoxes_.size(); ++i) {
    const auto& box = checkBoxes_[i];
    if (i % rows == 0) y = top;
    if (box->parent() != body) box->attachTo(*body);
    box->offsetXDefault = left + static_cast<double>(i / rows) * columnWidth;
    box->offsetYDefault = y;
    box->updateDimensions();
    y += box->height.value_or(0);
  }
  // Later layouts only move the boxes; the callbacks and the first ticks are set once.
  if (placed_) return;
  placed_ = true;
  setCallbacks();
  verifyCheckboxesState();
}

void PCSettingsPopUpWindow::setCallbacks() {
  for (std::size_t i = 0; i < checkBoxes_.size(); ++i) {
    const std::size_t box = i + 1;
    checkBoxes_[i]->check = [this, box](CheckBox&) {
      ladder_.tick(box);
      verifyCheckboxesState();
    };
    checkBoxes_[i]->uncheck = [this, box](CheckBox&) {
      ladder_.untick(box);
      verifyCheckboxesState();
    };
  }
}

void PCSettingsPopUpWindow::verifyCheckboxesState() {
  for (std::size_t i = 0; i < checkBoxes_.size(); ++i) checkBoxes_[i]->setChecked(ladder_.ticked(i + 1));
}

void PCSettingsPopUpWindow::destroy() {
  if (destroyed()) return;
  // The callbacks capture this window, so they are dropped before the boxes, which others may
  // still share.
  for (const auto& box : checkBoxes_) {
    box->check = nullptr;
    box->uncheck = nullptr;
    box->destroy();
  }
  checkBoxes_.clear();
  PopUpWindow::destroy();
}

}  // namespace ostrel
