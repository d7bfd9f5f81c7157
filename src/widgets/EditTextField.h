#pragma once
// The single-line text input: it draws its own text (a hint while empty, a cursor mark while
// focused, one "*" a character for a password) and takes what the user types on the soft keyboard.
// A tap focuses it and raises SHOW_KEYBOARD; losing focus raises HIDE_KEYBOARD. The keyboard host
// then hands it the keyboard's text, delete and done keys; the done key runs the action its owner
// set. It is also the text field of the menu's search entry.
//
// Limits count bytes, but cutting, cropping and deleting never split a UTF-8 character.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/KeyboardInput.h"
#include "app/TextFieldFocus.h"
#include "engine/Geometry.h"
#include "ui/Widget.h"
#include "widgets/TextContainer.h"

namespace ostrel {

class EditTextField : public Widget, public TextFieldFocus, public KeyboardInput {
public:
  static constexpr std::string_view kCursor = "|";
  static constexpr std::string_view kMask = "*";
  static constexpr double kCropShare = 0.9;  // of the text box's width that the shown text may fill

  [[nodiscard]] std::string_view className() const override { return "EditTextField"; }

  void initialize(const Record& options) override;
  void applyDimensions() override;
  void destroy() override;

  // Stores and shows a new text; with `addCursor` the cursor mark follows the shown text.
  void setText(std::string_view text, bool addCursor = false);
  [[nodiscard]] const std::string& getText() const { return internalText_; }
  // Hides or shows what the field draws of its text or hint; the frame stays.
  void setTextVisible(bool visible);
  // The part of the text that fits the box: its tail, whole characters only.
  [[nodiscard]] std::string cropText(std::string_view text);
  void setCursorPos(int pos) { cursorPos_ = pos < 1 ? 1 : pos; }
  // The cursor after the last byte of `text`, or of the field's own text.
  void calculateCursorPos(std::optional<std::string_view> text = std::nullopt) {
    setCursorPos(static_cast<int>(text ? text->size() : internalText_.size()) + 1);
  }
  [[nodiscard]] int cursorPos() const { return cursorPos_; }
  // The text with the cursor mark before byte `cursorPos` (from 1).
  [[nodiscard]] std::string addCursor(std::string_view text) const;

  // Takes the focus and the keyboard; the answer of a tap.
  virtual TouchAnswer handleGainFocus();
  void looseFocus() override;
  void handleLooseFocus() override;
  [[nodiscard]] bool isFocused() const override { return isFocused_; }
  void displayHint();

  void onKeyboardText(std::string_view text) override;
  void onKeyboardDelete() override;
  void onKeyboardDone() override;

  [[nodiscard]] const std::string& hintText() const { return hintText_; }
  [[nodiscard]] const std::string& inputType() const { return inputType_; }
  [[nodiscard]] std::optional<std::size_t> maxCharacterCount() const { return maxCharacterCount_; }
  [[nodiscard]] bool isPassword() const { return isPassword_; }
  // The byte of the text at which the shown part begins, from 1.
  [[nodiscard]] std::size_t translatedTextStart() const { return translatedTextStart_; }
  [[nodiscard]] const TextContainerPtr& textBox() const { return textBox_; }
  [[nodiscard]] const Color& activeColor() const { return activeColor_; }
  [[nodiscard]] const Color& focusedColor() const { return focusedColor_; }

  // Asked before a tap focuses the field; a false answer leaves it unfocused and declines the tap.
  void setFocusGate(std::function<bool()> gate) { focusGate_ = std::move(gate); }
  // What the keyboard's done key does while this field has the keyboard; the dialog or entry that
  // holds the field sets it.
  void setDoneAction(std::function<void()> next) { doneAction_ = std::move(next); }

protected:
  [[nodiscard]] std::shared_ptr<Deck> defaultDeck() const override;
  std::optional<TouchAnswer> onTouchTap(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchEnd(const GestureEvent& event) override;

private:
  void showColor(const Color& color);
  // What the box shows of `text`: masked for a password.
  [[nodiscard]] std::string shown(std::string_view text) const;

  std::string internalText_;
  std::string hintText_;
  std::string inputType_ = "text";
  std::optional<std::size_t> maxCharacterCount_;
  bool isPassword_ = false;
  bool isFocused_ = false;
  int cursorPos_ = 1;
  std::size_t translatedTextStart_ = 1;
  Color activeColor_;
  Color focusedColor_;
  TextContainerPtr textBox_;
  std::function<bool()> focusGate_;
  std::function<void()> doneAction_;
};

using EditTextFieldPtr = std::shared_ptr<EditTextField>;

}  // namespace ostrel
