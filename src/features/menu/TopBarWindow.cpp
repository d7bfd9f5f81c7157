/*
 * Joins a title label, which arrives through expose, with a back button that is built in
 * initialize on iOS only. setViewController has to run after both, since it shifts the label by
 * the button's width. Without a button the calls that concern it return early and only the title
 * changes.
 */
#include "features/menu/TopBarWindow.h"

#include "app/AppController.h"
#include "ui/LayoutLoader.h"

namespace ostrel {

void TopBarWindow::initialize(const Record& options) {
  Window::initialize(options);
  getInputCtx().addProp(rootProp());
  if (AppController::isiOS()) buildBackButton();
}

void TopBarWindow::buildBackButton() {
  auto* loader = LayoutLoader::current();
  if (!loader) return;
  backButton_ = loader->load<Button>("Button", kBackButtonVariant);
  if (!backButton_) return;
  backButton_->attachTo(*this);
  backButton_->setState(INACTIVE_STATE);
}

void TopBarWindow::expose(const std::string& name, const WidgetPtr& child) {
  Window::expose(name, child);
  if (name == "label") label_ = std::dynamic_pointer_cast<TextContainer>(child);
}

void TopBarWindow::setViewController() {
  if (!backButton_) return;
  backButton_->onClickCallback = [](Button&) { AppController::onEvent<BackEvent>({}); };
  if (!label_ || !backButton_->width) return;
  // The button sits before the title; widening the label's left offset keeps its vertical place.
  label_->offsetXDefault = label_->offsetX.value_or(0) + *backButton_->width;
  label_->updateDimensions();
}

// A missing `subLevel` counts as false, so a title announced without it hides the back button.
void TopBarWindow::setText(std::string_view text, std::optional<bool> subLevel) {
  initText_ = std::string(text);
  if (label_) label_->setText(text);
  setBackButtonState(subLevel.value_or(false) ? ACTIVE_STATE : INACTIVE_STATE);
}

void TopBarWindow::setBackButtonState(int state) {
  if (!backButton_ || !backButton_->isAttached()) return;
  backButton_->setState(state);
}

void TopBarWindow::destroy() {
  // The prop is taken off the input context while the window still has it, before the base class
  // destroys the window.
  if (rootProp()) getInputCtx().removeProp(rootProp());
  label_ = nullptr;
  backButton_ = nullptr;
  Window::destroy();
}

}  // namespace ostrel
