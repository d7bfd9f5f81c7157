#include "features/parental/PCSettingsPopUpWindow.h"

#include "helpers/Gettext.h"
#include "ui/LayoutLoader.h"

namespace ostrel {

void PCSettingsPopUpWindow::initialize(const Record& options) {
  // The boxes exist before the dialog lays itself out.
  auto* loader = LayoutLoader::current();
  for (const auto& entry : options.member("checkBoxLabels").elements()) {
    const nlohmann::json box = {{"labelText", gettext(entry.text("text").value_or(""))}};
    auto checkBox = loader ? loader->load<CheckBox>("CheckBox", kCheckBoxVariant, Record(box)) : nullptr;
    if (checkBox) checkBoxes_.push_back(std::move(checkBox));
  }
  const auto level = options.integer("ratingIndex");
  ladder_ = RatingBoxes(checkBoxes_.size(), level ? std::optional<int>(static_cast<int>(*level)) : std::nullopt);
  checkBoxOffsetYDefault_ = layoutValueOf(options.member("checkBoxOffsetY"));
  PopUpWindow::initialize(options);
}

void PCSettingsPopUpWindow::applyDimensions() {
  PopUpWindow::applyDimensions();
  const auto& body = popUpBg();
  if (!body || !body->height || checkBoxes_.empty()) return;
  const double top = asLength(resolve(checkBoxOffsetYDefault_, *body->height)).value_or(0);
  double y = top;
  for (const auto& box : checkBoxes_) {
    if (box->parent() != body) box->attachTo(*body);
    box->offsetYDefault = y;
    box->updateDimensions();
    y += box->height.value_or(0);
  }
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
  for (const auto& box : checkBoxes_) {
    box->check = nullptr;
    box->uncheck = nullptr;
    box->destroy();
  }
  checkBoxes_.clear();
  PopUpWindow::destroy();
}

}  // namespace ostrel
