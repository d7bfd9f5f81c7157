#pragma once
// The overlay bar that controls the set-top box: a now-playing label, stop, rewind, one place that
// shows play or pause, forward, the volume pair and follow-me. Each tap raises the REMOTE_* event
// that the remote control turns into a command; the box's reported speed sets the controls back.
// Only the controls take touches: a touch between them reaches the screen below.

#include <optional>
#include <string_view>

#include "features/playback/remote/VolumeControls.h"
#include "ui/LayoutValue.h"
#include "ui/Window.h"
#include "widgets/Button.h"
#include "widgets/TextContainer.h"

namespace ostrel {

class RCBar : public Window {
public:
  static constexpr std::string_view kClassName = "RCBar";

  [[nodiscard]] std::string_view className() const override { return kClassName; }

  void initialize(const Record& options) override;
  void calculateDimensions() override;
  void applyDimensions() override;
  void destroy() override;

  // Sets the controls from the box's playback speed: below 0 rewinding, 0 paused, 1 playing, any
  // other value fast forward.
  void updateControls(double speed);

  // None when the layout asks for no label.
  [[nodiscard]] const TextContainerPtr& label() const { return label_; }
  [[nodiscard]] const ButtonPtr& stopButton() const { return stopButton_; }
  [[nodiscard]] const ButtonPtr& playButton() const { return playButton_; }
  [[nodiscard]] const ButtonPtr& pauseButton() const { return pauseButton_; }
  [[nodiscard]] const ButtonPtr& rewindButton() const { return rewindButton_; }
  [[nodiscard]] const ButtonPtr& forwardButton() const { return forwardButton_; }
  [[nodiscard]] const ButtonPtr& followMeButton() const { return followMeButton_; }
  [[nodiscard]] const VolumeControlsPtr& volumeControls() const { return volumeControls_; }
  [[nodiscard]] double buttonsSpacing() const { return buttonsSpacing_; }
  [[nodiscard]] double buttonsSpacingLarge() const { return buttonsSpacingLarge_; }

private:
  void makeControls(const Record& options);
  void wireTaps();
  void placeControls();
  void place(Widget& control, double gapBefore, double gapAfter);
  // Play and pause share one place; each swap moves the shown one's x to the other.
  void showPlay(int state);
  void showPause(int state);
  void setStates(std::initializer_list<Button*> buttons, int state);

  LayoutValue buttonsSpacingValue_ = std::string("1%");
  LayoutValue buttonsSpacingLargeValue_ = std::string("5%");
  double buttonsSpacing_ = 0;
  double buttonsSpacingLarge_ = 0;
  double offset_ = 0;

  TextContainerPtr label_;
  ButtonPtr stopButton_;
  ButtonPtr playButton_;
  ButtonPtr pauseButton_;
  ButtonPtr rewindButton_;
  ButtonPtr forwardButton_;
  VolumeControlsPtr volumeControls_;
  ButtonPtr followMeButton_;
};

using RCBarPtr = std::shared_ptr<RCBar>;

}  // namespace ostrel
