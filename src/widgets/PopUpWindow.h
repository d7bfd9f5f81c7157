#pragma once
// The one dialog of the client: a window over everything that dims what lies below it, with a
// framed panel holding a title, a message, one or two columns of buttons and, for the dialogs that
// ask for text, input fields and an error line. The pop-up host builds it from the layout of the
// requested pop-up type and routes every touch to it until it is hidden.
//
// A layout may expose a child of the window as `popUpBg`: a transparent body laid exactly over the
// built panel, whose direct children are the input fields (and an `errorText`, and for some types a
// `textField`). From then on the buttons, the inputs and the error line live on that body.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppEvents.h"
#include "app/PopUp.h"
#include "engine/Timer.h"
#include "ui/Window.h"
#include "widgets/Button.h"
#include "widgets/EditTextField.h"
#include "widgets/TextContainer.h"

namespace ostrel {

class PopUpWindow : public Window, public PopUp {
public:
  static constexpr std::string_view kDefaultButtonType = "PopUpButton";
  // A column of a two-column row is at most this share of the panel's width; the right column
  // starts at kRightColumn.
  static constexpr double kColumnShare = 0.45;
  static constexpr double kRightColumn = 0.55;
  // A list of exactly this many buttons is placed from the bottom even with a custom offset.
  static constexpr std::size_t kBottomPlacedCount = 5;
  // The room around a fitted panel's texts, of the window's height, where the layout gives no spacing.
  static constexpr double kFitMargin = 0.03;

  [[nodiscard]] std::string_view className() const override { return "PopUpWindow"; }

  void initialize(const Record& options) override;
  void updateDimensions() override;
  void applyDimensions() override;
  void expose(const std::string& name, const WidgetPtr& child) override;
  void destroy() override;

  // PopUp.
  void describe(const PopUpDescription& description) override;
  void clearTimers() override;
  void setTitle(const std::string& text) override;
  void setMessage(const std::string& text) override;
  void setOnCancelCallback(std::function<void()> callback) override;
  void setCancelable(bool cancelable) override { isCancellable_ = cancelable; }
  [[nodiscard]] bool cancellable() const override { return isCancellable_; }
  void cancel() override;
  void focusFirstInput() override;
  [[nodiscard]] std::vector<std::string> getInput() const override;
  void setErrorText(const std::string& text) override;
  void clearInput() override;
  void setDoneAction(std::function<void()> done) override;
  [[nodiscard]] std::optional<Rect> keptAboveKeyboard(const Widget& field) const override;

  // Builds one button per entry, in order, and keeps them without placing them.
  void createButtons(const std::vector<PopUpButtonSpec>& list);
  // Places the buttons on the body in rows of one or two.
  void attachButtons();
  // Destroys the buttons, so that the next page of entries can be made.
  void clearButtons();

  [[nodiscard]] std::vector<EditTextFieldPtr> getInputFields() const;
  [[nodiscard]] EditTextFieldPtr getFocusedField() const;
  // The field that a single-input dialog's owner reads: exposed on the window or on its body.
  [[nodiscard]] EditTextFieldPtr textField() const;

  [[nodiscard]] const WidgetPtr& popUpBg() const { return popUpBg_; }
  [[nodiscard]] const WidgetPtr& panel() const { return panel_; }
  [[nodiscard]] const TextContainerPtr& title() const { return title_; }
  [[nodiscard]] const TextContainerPtr& message() const { return message_; }
  // In the order of the list they were made from.
  [[nodiscard]] const std::vector<ButtonPtr>& buttons() const { return buttons_; }
  [[nodiscard]] PopUpButtonsLayout buttonsLayout() const { return buttonsLayout_; }
  [[nodiscard]] const TimerPtr& timer() const { return timer_; }
  // Whether the panel takes the height of what it holds rather than its layout's.
  [[nodiscard]] bool fitsContent() const { return fitContent_; }

  // A down that one of its fields or buttons heard as the end of an earlier touch is still a down
  // on the pop-up, which keeps it from the windows below.
  [[nodiscard]] TouchAnswer afterEndTaken(const GestureEvent& event) override;

protected:
  std::optional<TouchAnswer> onTouchDown(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchTap(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchDragStart(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchDrag(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchDragEnd(const GestureEvent& event) override;

private:
  void readOptions(const Record& options);
  void buildPanel();
  void startTimer(double seconds);
  [[nodiscard]] bool bodyContains(float x, float y) const;
  // Places one button; true when it completes a row.
  bool placeButton(Button& button, std::size_t position, double rowOffset);
  // The title, the message and the buttons stacked in a panel as tall as they are, centred.
  void fitToContent();
  [[nodiscard]] double buttonRowsHeight() const;

  LayoutValue popUpWidthDefault_ = 0.0;
  LayoutValue popUpHeightDefault_ = 0.0;
  LayoutValue buttonsSpacingDefault_ = 0.0;
  std::string textureName_;
  PopUpButtonsLayout buttonsLayout_ = TWO_COLUMN;
  std::string buttonType_{kDefaultButtonType};
  LayoutValue titleHeight_ = std::string("15%");
  LayoutValue messageHeight_ = std::string("60%");
  double titleLineHeight_ = 0.5;
  double messageLineHeight_ = 0.12;
  bool useCustomOffset_ = false;
  bool fitContent_ = false;
  bool isCancellable_ = true;
  std::function<void()> onCancelCallback_;

  double popUpWidth_ = 0;
  double popUpHeight_ = 0;
  double buttonsSpacing_ = 0;

  WidgetPtr panel_;
  WidgetPtr popUpBg_;
  TextContainerPtr title_;
  TextContainerPtr message_;
  EditTextFieldPtr textField_;
  std::vector<ButtonPtr> buttons_;
  TimerPtr timer_;
};

using PopUpWindowPtr = std::shared_ptr<PopUpWindow>;

}  // namespace ostrel
