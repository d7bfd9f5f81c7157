#include "app/KeyboardHost.h"

#include <algorithm>
#include <utility>

#include "app/PopUp.h"
#include "ui/input/InputMgr.h"

namespace ostrel {
namespace {

constexpr double kFieldPlaceOfScreen = 0.25;   // where the field comes to rest, from the top
constexpr double kKeyboardGapOfScreen = 0.01;  // kept between what is typed and the keyboard, or the top
constexpr Seconds kSlideTime{0.75};

TextFieldFocus* asField(const WidgetPtr& widget) { return dynamic_cast<TextFieldFocus*>(widget.get()); }

}  // namespace

KeyboardHost::KeyboardHost(SoftKeyboard* keyboard, Device device, SlideTarget slideTarget)
    : keyboard_(keyboard), device_(device), slideTarget_(std::move(slideTarget)) {}

TextFieldFocus* KeyboardHost::focusedField() const { return asField(focused_.lock()); }

void KeyboardHost::onShowKeyboard(const KeyboardArgs& args) {
  auto* field = asField(args.sender);
  if (!field) return;
  // The field that had the keyboard gives it up without hiding it; a field raising again keeps it.
  if (auto* previous = focusedField(); previous && previous != field) previous->looseFocus();
  keyboardBack_ = true;
  showKeyboard(args);
  focused_ = args.sender;
  if (!slides() || !args.sender->rootProp()) return;
  const auto target = slideTarget_ ? slideTarget_() : nullptr;
  if (!target || !target->rootProp()) return;
  // A slide of this target gives way; one of another, such as the window below a pop-up going back
  // to its place, runs on.
  if (sliding_.lock() == target) stopSlide();
  const Rect typedIn = args.sender->screenRect();
  const auto* popUp = dynamic_cast<const PopUp*>(target.get());
  const auto kept = popUp ? popUp->keptAboveKeyboard(*args.sender) : std::nullopt;
  const Vec2 now = target->rootProp()->location();
  slideTo(target, {now.x, now.y + slideFor(typedIn, kept.value_or(typedIn))});
}

float KeyboardHost::slideFor(const Rect& field, const Rect& kept) const {
  auto slide = static_cast<float>(kFieldPlaceOfScreen * device_.screenHeight) - field.y0;
  const double covered = keyboard_ ? keyboard_->height() : 0;
  if (covered <= 0) return slide;
  // The field's usual place stands while it leaves the field and what answers it clear of the
  // keyboard; otherwise the least move that does, short of lifting them past the top. When they
  // cannot all fit, the field itself stays in sight.
  const auto gap = static_cast<float>(kKeyboardGapOfScreen * device_.screenHeight);
  const auto floor = static_cast<float>(device_.screenHeight - covered) - gap;
  slide = std::max(std::min(slide, floor - kept.y1), gap - kept.y0);
  return std::max(std::min(slide, floor - field.y1), gap - field.y0);
}

void KeyboardHost::onHideKeyboard(const KeyboardArgs& args) {
  if (!asField(args.sender)) return;
  stopSlide();
  hideKeyboard();
  focused_.reset();
  if (!slides()) return;
  const auto target = slideTarget_ ? slideTarget_() : nullptr;
  if (!target) return;
  const Vec2 home{static_cast<float>(target->offsetX.value_or(0)), static_cast<float>(target->offsetY.value_or(0))};
  // A finger that went down elsewhere took the focus: what it touched must stay under it until it
  // lifts, or its tap lands on whatever the slide brought there.
  auto* input = InputMgr::current();
  if (!input || !input->touching()) {
    slideTo(target, home);
    return;
  }
  const std::weak_ptr<Widget> weakTarget = target;
  sliding_ = target;
  pendingSlide_ = FrameTask::start(lifetime_, [this, input, weakTarget, home] {
    if (input == InputMgr::current() && input->touching()) return Step::Again;
    if (const auto later = weakTarget.lock(); later && later->rootProp()) slideTo(later, home);
    return Step::Done;
  });
}

void KeyboardHost::showKeyboard(const KeyboardArgs& args) {
  if (!keyboard_) return;
  // Android's keyboard starts empty; the field sets its text itself.
  keyboard_->show(device_.iOS ? std::string_view(args.text) : std::string_view(), args.inputType);
}

void KeyboardHost::hideKeyboard() {
  if (keyboard_) keyboard_->hide();
  input_.reset();
  keyboardBack_ = false;
}

void KeyboardHost::setKeyboardText(std::string_view text) {
  if (keyboard_) keyboard_->setText(text);
}

bool KeyboardHost::release(const WidgetPtr& field) {
  auto* focus = asField(field);
  if (!focus || !focus->isFocused()) return false;
  focus->handleLooseFocus();
  return true;
}

bool KeyboardHost::releaseFocusedField() { return release(focused_.lock()); }

void KeyboardHost::releaseFieldIn(const Widget& window) {
  const auto field = focused_.lock();
  for (auto at = field; at; at = at->parent()) {
    if (at.get() == &window) {
      release(field);
      return;
    }
  }
}

void KeyboardHost::keyboardText(std::string_view text) {
  if (const auto input = input_.lock()) input->onKeyboardText(text);
}

void KeyboardHost::keyboardDelete() {
  if (const auto input = input_.lock()) input->onKeyboardDelete();
}

void KeyboardHost::keyboardDone() {
  if (const auto input = input_.lock()) input->onKeyboardDone();
}

void KeyboardHost::keyboardClosed() { (void)releaseFocusedField(); }

void KeyboardHost::clear() {
  stopSlide();
  focused_.reset();
  input_.reset();
  keyboardBack_ = false;
}

void KeyboardHost::stopSlide() {
  if (translateAnimation_) translateAnimation_->cancel();
  translateAnimation_ = nullptr;
  if (pendingSlide_) pendingSlide_->stop();
  pendingSlide_ = nullptr;
  sliding_.reset();
}

void KeyboardHost::slideTo(const WidgetPtr& target, Vec2 location) {
  sliding_ = target;
  translateAnimation_ = Animation::location(target->lifetime(), target->rootProp(), location, kSlideTime, Ease::Smooth);
}

}  // namespace ostrel
