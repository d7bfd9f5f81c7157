#include "features/login/LoginWindow.h"

#include "app/AppController.h"
#include "features/login/LoginController.h"
#include "helpers/Gettext.h"

namespace ostrel {

void LoginWindow::initialize(const Record& options) {
  Window::initialize(options);
  getInputCtx().addProp(rootProp());
}

void LoginWindow::expose(const std::string& name, const WidgetPtr& child) {
  Window::expose(name, child);
  if (name != "loginView" || !child) return;
  // The form's parts are exposed on the form itself, which is built before it is handed here.
  loginView_ = child;
  username_ = child->exposed<EditTextField>("usernameTextField");
  password_ = child->exposed<EditTextField>("passwordField");
  submit_ = child->exposed<Button>("submitButton");
  remember_ = child->exposed<CheckBox>("rememberCheckBox");
  label_ = child->exposed<TextContainer>("label");
  if (submit_) submit_->setText(gettext("signIn"));
  if (remember_ && remember_->label()) remember_->label()->setText(gettext("keepMeSignedIn"));
}

void LoginWindow::setViewController(const std::shared_ptr<LoginController>& owner) {
  controller_ = owner;
  const auto self = std::weak_ptr<LoginWindow>(std::static_pointer_cast<LoginWindow>(shared_from_this()));
  if (submit_) {
    submit_->onClickCallback = [self](Button& button) {
      button.resetState(ACTIVE_STATE);
      if (auto window = self.lock()) window->submitButtonClicked();
    };
  }
  if (remember_) {
    owner->keepLoggedIn = remember_->checked();
    remember_->check = [self](CheckBox&) {
      if (auto window = self.lock(); window && window->viewController()) window->viewController()->keepLoggedIn = true;
    };
    remember_->uncheck = [self](CheckBox&) {
      if (auto window = self.lock(); window && window->viewController()) window->viewController()->keepLoggedIn = false;
    };
  } else {
    owner->keepLoggedIn = true;
  }
  const auto done = [self] {
    if (auto window = self.lock(); window && window->viewController()) window->viewController()->onDoneEvent();
  };
  if (username_) username_->setDoneAction(done);
  if (password_) password_->setDoneAction(done);
}

std::pair<std::string, std::string> LoginWindow::getInput() const {
  return {username_ ? username_->getText() : std::string(), password_ ? password_->getText() : std::string()};
}

void LoginWindow::setErrorText(std::string_view text) {
  if (label_) label_->setText(text);
}

EditTextFieldPtr LoginWindow::getFocusedField() const {
  if (username_ && username_->isFocused()) return username_;
  if (password_ && password_->isFocused()) return password_;
  return nullptr;
}

void LoginWindow::submitButtonClicked() {
  const auto [username, password] = getInput();
  const auto owner = viewController();
  if (!username.empty() && !password.empty()) {
    AppController::onEvent<ClickEvent>({submit_, Credentials{username, password}});
    return;
  }
  if (!LoginController::kCustomLogin.empty() && username == LoginController::kCustomLogin) {
    if (owner) owner->displaySetMwPopUp();
    return;
  }
  setErrorText(gettext("incorrectLogin"));
}

bool LoginWindow::formContains(float x, float y) const {
  return loginView_ && loginView_->getInputCtx().contains(x, y);
}

std::optional<TouchAnswer> LoginWindow::onTouchTap(const GestureEvent& event) {
  if (formContains(event.x, event.y)) return TouchAnswer::Decline;
  putKeyboardAway();
  return TouchAnswer::Take;
}

void LoginWindow::putKeyboardAway() {
  const auto field = getFocusedField();
  if (!field) return;
  AppController::setKeyboardVisible(false);
  field->handleLooseFocus();
}

void LoginWindow::destroy() {
  if (rootProp()) getInputCtx().removeProp(rootProp());
  loginView_ = nullptr;
  username_ = password_ = nullptr;
  submit_ = nullptr;
  remember_ = nullptr;
  label_ = nullptr;
  Window::destroy();
}

}  // namespace ostrel
