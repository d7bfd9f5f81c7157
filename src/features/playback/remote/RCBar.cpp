/*
 * Loads the bar's controls from named layouts, lays them out in one row and turns taps into remote
 * events, while updateControls sets the same button states from the speed the box reports. The
 * running value offset_ holds the x of the next control, so the order of the place calls is the
 * order on screen. Play and pause take turns in one place, and a button's parent tells which of
 * them is on the bar. The controls have to exist before they are wired or placed, which fixes the
 * order inside initialize.
 */
#include "features/playback/remote/RCBar.h"

#include "app/AppController.h"
#include "features/FeatureEvents.h"
#include "ui/LayoutLoader.h"

namespace ostrel {
namespace {

// Without a current loader the result is null, so the rest of the class checks each control before
// using it.
template <class T>
std::shared_ptr<T> loadControl(std::string_view klass, std::optional<std::string_view> variant) {
  auto* loader = LayoutLoader::current();
  return loader ? loader->load<T>(klass, variant) : nullptr;
}

// A missing or null option gives nullopt, which leaves the field's default in place, such as "1%"
// for the small spacing.
std::optional<LayoutValue> optionalValue(const Record& options, std::string_view key) {
  const auto value = options.member(key);
  if (!value.exists() || value.isNull()) return std::nullopt;
  return layoutValueOf(value);
}

}  // namespace

void RCBar::initialize(const Record& options) {
  if (auto spacing = optionalValue(options, "buttonsSpacing")) buttonsSpacingValue_ = *spacing;
  if (auto spacing = optionalValue(options, "buttonsSpacingLarge")) buttonsSpacingLargeValue_ = *spacing;
  makeControls(options);
  Window::initialize(options);
  wireTaps();
  // This is the first real placement: the pass inside Window::initialize finds pause not yet on
  // the bar and skips it, but leaves the width and spacings computed.
  placeControls();
}

void RCBar::makeControls(const Record& options) {
  if (options.boolean("hasLabel").value_or(false)) {
    label_ = loadControl<TextContainer>("TextContainer", "RCLabel");
    if (label_) label_->setText("");
  }
  stopButton_ = loadControl<Button>("Button", "RCStopButton");
  playButton_ = loadControl<Button>("Button", "RCPlayButton");
  pauseButton_ = loadControl<Button>("Button", "RCPauseButton");
  rewindButton_ = loadControl<Button>("Button", "RCRArrowsButton");
  forwardButton_ = loadControl<Button>("Button", "RCFArrowsButton");
  volumeControls_ = loadControl<VolumeControls>(VolumeControls::kClassName, std::nullopt);
  followMeButton_ = loadControl<Button>("Button", "RCFollowButton");
  if (auto followHeight = optionalValue(options, "controlsHeight"); followHeight && followMeButton_)
    followMeButton_->heightDefault = *followHeight;
}

void RCBar::wireTaps() {
  // The buttons belong to the bar and store these callbacks, so a shared pointer here would make a
  // cycle that keeps the bar alive.
  const auto weak = std::weak_ptr<RCBar>(std::static_pointer_cast<RCBar>(shared_from_this()));
  // Each tap sets the controls first and then asks for the command.
  const auto onTap = [weak](Button* button, auto&& onTapped) {
    if (!button) return;
    button->onClickCallback = [weak, onTapped](Button&) {
      if (const auto bar = weak.lock()) onTapped(*bar);
    };
  };
  onTap(pauseButton_.get(), [](RCBar& bar) {
    bar.showPlay(FOCUSED_STATE);
    AppController::onEvent<RemotePauseEvent>();
  });
  onTap(playButton_.get(), [](RCBar& bar) {
    bar.setStates({bar.stopButton_.get(), bar.forwardButton_.get(), bar.rewindButton_.get()}, ACTIVE_STATE);
    bar.showPause(FOCUSED_STATE);
    AppController::onEvent<RemotePlayEvent>();
  });
  onTap(stopButton_.get(), [](RCBar& bar) {
    bar.showPlay(ACTIVE_STATE);
    // Play is set again here because showPlay does nothing when play is already shown, for
    // instance focused after a pause.
    bar.setStates({bar.playButton_.get(), bar.stopButton_.get(), bar.forwardButton_.get(), bar.rewindButton_.get()},
                  ACTIVE_STATE);
    AppController::onEvent<RemoteStopEvent>();
  });
  onTap(forwardButton_.get(), [](RCBar& bar) {
    bar.setStates({bar.stopButton_.get()}, ACTIVE_STATE);
    bar.showPlay(ACTIVE_STATE);
    bar.setStates({bar.playButton_.get(), bar.rewindButton_.get()}, ACTIVE_STATE);
    AppController::onEvent<RemoteForwardEvent>();
  });
  onTap(rewindButton_.get(), [](RCBar& bar) {
    bar.setStates({bar.stopButton_.get()}, ACTIVE_STATE);
    bar.showPlay(ACTIVE_STATE);
    bar.setStates({bar.playButton_.get(), bar.forwardButton_.get()}, ACTIVE_STATE);
    AppController::onEvent<RemoteRewindEvent>();
  });
  onTap(followMeButton_.get(), [](RCBar& bar) {
    bar.showPlay(ACTIVE_STATE);
    bar.setStates({bar.playButton_.get(), bar.stopButton_.get(), bar.forwardButton_.get(), bar.rewindButton_.get()},
                  ACTIVE_STATE);
    AppController::onEvent<RemoteFollowEvent>();
  });
}

void RCBar::calculateDimensions() {
  Window::calculateDimensions();
  if (!width) return;
  // Percentages are taken of the bar's own width, so this must follow the base calculation. A
  // value that yields no length counts as 0.
  buttonsSpacing_ = asLength(percentToLength(buttonsSpacingValue_, *width)).value_or(0);
  buttonsSpacingLarge_ = asLength(percentToLength(buttonsSpacingLargeValue_, *width)).value_or(0);
}

void RCBar::applyDimensions() {
  Window::applyDimensions();
  // The first pass runs inside the window's own set-up, before the taps are wired.
  if (pauseButton_ && pauseButton_->parent().get() == this) placeControls();
}

// May be called repeatedly: place skips what is already on the bar, so only controls still off it
// are added.
void RCBar::placeControls() {
  if (!width || destroyed()) return;
  for (Widget* control : std::initializer_list<Widget*>{label_.get(), stopButton_.get(), rewindButton_.get()}) {
    if (control) place(*control, 0, buttonsSpacing_);
  }
  // Pause holds the shared place until the first swap; once play holds it, pause stays off.
  if (pauseButton_ && !(playButton_ && playButton_->parent().get() == this)) place(*pauseButton_, 0, buttonsSpacing_);
  for (Widget* control : std::initializer_list<Widget*>{forwardButton_.get(), volumeControls_.get()}) {
    if (control) place(*control, 0, buttonsSpacing_);
  }
  // The large gap comes on top of the small one left by the control before. With spacings of 10
  // and 50, follow-me starts 60 after the volume pair.
  if (followMeButton_) place(*followMeButton_, buttonsSpacingLarge_, buttonsSpacingLarge_);
}

// Attaches the control at the running offset and moves the offset past it. A label with its own
// offset of 15, a width of 200 and a gap of 10 puts the next control at 225. Returning early for
// an attached control keeps the offset from advancing twice.
void RCBar::place(Widget& control, double gapBefore, double gapAfter) {
  if (control.parent().get() == this) return;
  const double x = offset_ + gapBefore;
  control.attachTo(*this, x, 0);
  // A control at 0 keeps its own layout offset (the label's inset): the next one follows its edge.
  offset_ = control.offsetX.value_or(x) + control.width.value_or(0) + gapAfter;
}

// Swaps only while pause is on the bar; otherwise it returns without applying the state either.
// The x is read before the detach and handed to play, so offset_ and the other controls stay
// untouched.
void RCBar::showPlay(int state) {
  if (!pauseButton_ || !playButton_ || pauseButton_->parent().get() != this) return;
  const double x = pauseButton_->offsetX.value_or(0);
  pauseButton_->detach();
  playButton_->attachTo(*this, x, 0);
  playButton_->setState(state);
}

// The reverse swap, done only while play is on the bar. Before the first placement neither button
// has the bar as parent, so both swaps do nothing.
void RCBar::showPause(int state) {
  if (!pauseButton_ || !playButton_ || playButton_->parent().get() != this) return;
  const double x = playButton_->offsetX.value_or(0);
  pauseButton_->attachTo(*this, x, 0);
  pauseButton_->setState(state);
  playButton_->detach();
}

void RCBar::setStates(std::initializer_list<Button*> buttons, int state) {
  for (auto* button : buttons) {
    if (button) button->setState(state);
  }
}

// A speed of -4 focuses rewind and 2 focuses forward, both with play in the shared place. Only
// exactly 1 shows pause; a slow 0.5 falls through to the forward case.
void RCBar::updateControls(double speed) {
  if (speed < 0) {
    setStates({rewindButton_.get()}, FOCUSED_STATE);
    setStates({forwardButton_.get()}, ACTIVE_STATE);
    showPlay(ACTIVE_STATE);
    return;
  }
  if (speed == 0 || speed == 1) {
    if (speed == 0) showPlay(FOCUSED_STATE);
    if (speed == 1) showPause(FOCUSED_STATE);
    setStates({rewindButton_.get(), forwardButton_.get()}, ACTIVE_STATE);
    return;
  }
  setStates({forwardButton_.get()}, FOCUSED_STATE);
  showPlay(ACTIVE_STATE);
  setStates({rewindButton_.get()}, ACTIVE_STATE);
}

void RCBar::destroy() {
  // Callbacks go first, so a late tap on a button that someone else still holds reaches nothing.
  for (auto* button : {stopButton_.get(), playButton_.get(), pauseButton_.get(), rewindButton_.get(),
                       forwardButton_.get(), followMeButton_.get()}) {
    if (button) button->onClickCallback = nullptr;
  }
  // The button off the bar is no child of it and would escape the window's own destroy.
  if (playButton_) playButton_->destroy();
  if (pauseButton_) pauseButton_->destroy();
  // Once the pointers are null, the checks in setStates, showPlay and showPause turn a later
  // updateControls into a no-op.
  label_ = nullptr;
  stopButton_ = playButton_ = pauseButton_ = rewindButton_ = forwardButton_ = followMeButton_ = nullptr;
  volumeControls_ = nullptr;
  Window::destroy();
}

}  // namespace ostrel
