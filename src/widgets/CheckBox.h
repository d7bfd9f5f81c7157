#pragma once
// A toggle: a square mark, checked or unchecked, with a label to its right that stays inside the
// box. A tap flips it and tells the owner through the hook of the new state; setting it from code
// tells nobody.

#include <functional>
#include <string>
#include <string_view>

#include "engine/Quad.h"
#include "ui/Widget.h"
#include "widgets/TextContainer.h"

namespace ostrel {

class CheckBox : public Widget {
public:
  using Hook = std::function<void(CheckBox&)>;

  [[nodiscard]] std::string_view className() const override { return "CheckBox"; }

  void initialize(const Record& options) override;
  void applyDimensions() override;
  void destroy() override;

  void setChecked(bool value);
  [[nodiscard]] bool checked() const { return checked_; }

  [[nodiscard]] const PropPtr& checkBoxProp() const { return mark_; }
  [[nodiscard]] const TextContainerPtr& label() const { return label_; }
  [[nodiscard]] const std::string& checkedTextureName() const { return checkedName_; }
  [[nodiscard]] const std::string& uncheckedTextureName() const { return uncheckedName_; }

  Hook check;
  Hook uncheck;

protected:
  std::optional<TouchAnswer> onTouchTap(const GestureEvent& event) override;

private:
  bool checked_ = false;
  std::string checkedName_;
  std::string uncheckedName_;
  TexturePtr checkedTexture_;
  TexturePtr uncheckedTexture_;
  std::shared_ptr<Quad> markQuad_;
  PropPtr mark_;
  TextContainerPtr label_;
};

using CheckBoxPtr = std::shared_ptr<CheckBox>;

}  // namespace ostrel
