#pragma once
// The soft keyboard for the focused text field: shown on SHOW_KEYBOARD, hidden on HIDE_KEYBOARD,
// and, on tablets and iOS, a slide of the pop-up or the active window that brings the field into
// view above the keyboard, with a pop-up's buttons where the keyboard's height is known. It also
// keeps the keyboard-back flag, which tells the back key that the keyboard is up.

#include <functional>
#include <memory>
#include <string_view>

#include "app/AppEvents.h"
#include "app/KeyboardInput.h"
#include "app/TextFieldFocus.h"
#include "engine/Animation.h"
#include "engine/FrameTask.h"
#include "engine/Geometry.h"
#include "helpers/Lifetime.h"
#include "platform/SoftKeyboard.h"
#include "ui/Widget.h"

namespace ostrel {

class KeyboardHost {
public:
  // What the host must know of the device.
  struct Device {
    bool iOS = false;
    bool tablet = false;
    double screenHeight = 0;  // pixels
  };
  // The widget that slides: the active pop-up, else the active window; null for none.
  using SlideTarget = std::function<WidgetPtr()>;

  KeyboardHost(SoftKeyboard* keyboard, Device device, SlideTarget slideTarget);
  KeyboardHost(const KeyboardHost&) = delete;
  KeyboardHost& operator=(const KeyboardHost&) = delete;

  // Handlers; a sender that is no text field changes nothing.
  void onShowKeyboard(const KeyboardArgs& args);
  void onHideKeyboard(const KeyboardArgs& args);

  // The platform keyboard of the field's input type, starting from the field's text on iOS.
  void showKeyboard(const KeyboardArgs& args);
  // The platform keyboard goes and the field's input is unbound; the back key is free again.
  void hideKeyboard();
  // Replaces the platform keyboard's own text, so that it keeps no character the field dropped.
  void setKeyboardText(std::string_view text);
  void setKeyboardVisible(bool visible) { keyboardBack_ = visible; }
  [[nodiscard]] bool keyboardVisible() const { return keyboardBack_; }

  [[nodiscard]] WidgetPtr focusedTextField() const { return focused_.lock(); }
  // A field on a screen that is no longer shown gives the keyboard up, so that the keyboard does not
  // stay over the next screen with nothing to type into.
  void releaseFieldIn(const Widget& window);
  // The focused field, wherever it is, gives the keyboard up: it loses focus and raises
  // HIDE_KEYBOARD, so the keyboard goes and what slid for it slides back. False: none had focus.
  bool releaseFocusedField();
  void setFocusedTextField(const WidgetPtr& field) { focused_ = field; }

  // The focused field binds itself to what is typed, the done key included: what that key does
  // belongs to the field, set by the dialog or entry that holds it, and goes with it.
  void bindInput(const std::weak_ptr<KeyboardInput>& input) { input_ = input; }

  // What the platform keyboard reports.
  void keyboardText(std::string_view text);
  void keyboardDelete();
  void keyboardDone();
  // The user closed the keyboard: the field that still has focus loses it.
  void keyboardClosed();

  [[nodiscard]] const AnimationPtr& translateAnimation() const { return translateAnimation_; }

  // Forgets the field, the flag and the slide.
  void clear();

private:
  [[nodiscard]] TextFieldFocus* focusedField() const;
  [[nodiscard]] bool slides() const { return device_.iOS || device_.tablet; }
  void stopSlide();
  // How far the pop-up or window moves down (up when negative) to bring the field to its place and,
  // when the keyboard says how tall it is, to keep `kept` above it.
  [[nodiscard]] float slideFor(const Rect& field, const Rect& kept) const;
  void slideTo(const WidgetPtr& target, Vec2 location);
  // Gives the keyboard up for `field` when it still has focus.
  static bool release(const WidgetPtr& field);

  SoftKeyboard* keyboard_;
  Device device_;
  SlideTarget slideTarget_;
  std::weak_ptr<Widget> focused_;
  std::weak_ptr<KeyboardInput> input_;
  bool keyboardBack_ = false;
  AnimationPtr translateAnimation_;
  FrameTaskPtr pendingSlide_;
  std::weak_ptr<Widget> sliding_;  // what the running or waiting slide moves
  Lifetime lifetime_;
};

}  // namespace ostrel
