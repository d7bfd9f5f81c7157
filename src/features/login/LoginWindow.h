#pragma once
// The sign-in screen: a form with the user name, the password, a "keep me signed in" box, the
// submit button and a line for error texts. A tap outside the form puts the keyboard away.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "ui/Window.h"
#include "widgets/Button.h"
#include "widgets/CheckBox.h"
#include "widgets/EditTextField.h"
#include "widgets/TextContainer.h"

namespace ostrel {

class LoginController;

class LoginWindow : public Window {
public:
  static constexpr std::string_view kClassName = "LoginWindow";

  [[nodiscard]] std::string_view className() const override { return kClassName; }

  void initialize(const Record& options) override;
  void expose(const std::string& name, const WidgetPtr& child) override;
  // Wires the form to its controller: submit, the check box and the keyboard's done key.
  void setViewController(const std::shared_ptr<LoginController>& controller);
  [[nodiscard]] std::shared_ptr<LoginController> viewController() const { return controller_.lock(); }
  void destroy() override;

  // The user name and the password as typed.
  [[nodiscard]] std::pair<std::string, std::string> getInput() const;
  void setErrorText(std::string_view text);
  // The user-name field when it has focus, else the password field when it has, else none.
  [[nodiscard]] EditTextFieldPtr getFocusedField() const;
  // Both filled: CLICK with the credentials; the service name alone: the server-address pop-up;
  // otherwise the error line asks for both.
  void submitButtonClicked();
  // The focused field, if any, loses its focus and the keyboard goes with it.
  void putKeyboardAway();

  [[nodiscard]] const WidgetPtr& loginView() const { return loginView_; }
  [[nodiscard]] const EditTextFieldPtr& usernameTextField() const { return username_; }
  [[nodiscard]] const EditTextFieldPtr& passwordField() const { return password_; }
  [[nodiscard]] const ButtonPtr& submitButton() const { return submit_; }
  [[nodiscard]] const CheckBoxPtr& rememberCheckBox() const { return remember_; }
  [[nodiscard]] const TextContainerPtr& label() const { return label_; }

protected:
  std::optional<TouchAnswer> onTouchTap(const GestureEvent& event) override;

private:
  [[nodiscard]] bool formContains(float x, float y) const;

  std::weak_ptr<LoginController> controller_;
  WidgetPtr loginView_;
  EditTextFieldPtr username_;
  EditTextFieldPtr password_;
  ButtonPtr submit_;
  CheckBoxPtr remember_;
  TextContainerPtr label_;
};

using LoginWindowPtr = std::shared_ptr<LoginWindow>;

}  // namespace ostrel
