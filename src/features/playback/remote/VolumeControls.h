#pragma once
// The volume pair of the remote-control bar: a down and an up button around a loudspeaker picture.
// Laid side by side for a horizontal layout, stacked otherwise; only the two buttons take touches.

#include <string_view>

#include "ui/Widget.h"
#include "widgets/Button.h"

namespace ostrel {

class VolumeControls : public Widget {
public:
  static constexpr std::string_view kClassName = "VolumeControls";
  static constexpr std::string_view kVolumeImage = "img/shared/controls/volume.png";

  [[nodiscard]] std::string_view className() const override { return kClassName; }

  void initialize(const Record& options) override;
  void destroy() override;

  [[nodiscard]] const ButtonPtr& volumeUpButton() const { return volumeUpButton_; }
  [[nodiscard]] const ButtonPtr& volumeDownButton() const { return volumeDownButton_; }

private:
  ButtonPtr volumeUpButton_;
  ButtonPtr volumeDownButton_;
  WidgetPtr volume_;
};

using VolumeControlsPtr = std::shared_ptr<VolumeControls>;

}  // namespace ostrel
