/*
 * Builds a volume control from two buttons and a picture, and turns each tap into an application
 * event carrying a step of 1 or -1. The widget keeps no volume level: whoever handles the event
 * applies the step. Orientation is read once, in initialize.
 */
#include "features/playback/remote/VolumeControls.h"

#include "app/AppController.h"
#include "features/FeatureEvents.h"
#include "ui/LayoutLoader.h"

namespace ostrel {
namespace {

// Gives null when there is no current loader, so the caller checks each button before using it.
ButtonPtr loadButton(std::string_view variant) {
  auto* loader = LayoutLoader::current();
  return loader ? loader->load<Button>("Button", variant) : nullptr;
}

void raiseVolume(int value) { AppController::onEvent<RemoteVolumeEvent>({value}); }

}  // namespace

void VolumeControls::initialize(const Record& options) {
  Widget::initialize(options);
  const bool horizontal = options.text("orientation") == "horizontal";
  volumeUpButton_ = loadButton("RCVolumeUpButton");
  volumeDownButton_ = loadButton("RCVolumeDownButton");
  // Stacked buttons sit at the top and bottom edges, so the picture takes half the height there
  // and the full height when they sit at its sides.
  const nlohmann::json picture = {{"background", kVolumeImage},
                                  {"width", "ratio:height:1.0"},
                                  {"height", horizontal ? "100%" : "50%"},
                                  {"alignX", "center"},
                                  {"alignY", "center"}};
  volume_ = Widget::create<Widget>(Record(picture));
  if (volumeUpButton_) {
    volumeUpButton_->alignX = horizontal ? AlignX::Right : AlignX::Center;
    volumeUpButton_->alignY = horizontal ? AlignY::Center : AlignY::Top;
    volumeUpButton_->onClickCallback = [](Button&) { raiseVolume(1); };
    volumeUpButton_->attachTo(*this);
  }
  if (volumeDownButton_) {
    volumeDownButton_->alignX = horizontal ? AlignX::Left : AlignX::Center;
    volumeDownButton_->alignY = horizontal ? AlignY::Center : AlignY::Bottom;
    volumeDownButton_->onClickCallback = [](Button&) { raiseVolume(-1); };
    volumeDownButton_->attachTo(*this);
  }
  volume_->attachTo(*this);
}

void VolumeControls::destroy() {
  volumeUpButton_ = nullptr;
  volumeDownButton_ = nullptr;
  volume_ = nullptr;
  Widget::destroy();
}

}  // namespace ostrel
