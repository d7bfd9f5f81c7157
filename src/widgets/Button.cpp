#include "widgets/Button.h"

#include <nlohmann/json.hpp>

#include "engine/NinePatch.h"
#include "ui/ResourceMgr.h"
#include "ui/input/InputMgr.h"

namespace ostrel {
namespace {

constexpr std::string_view kLabelWidth = "90%";
constexpr std::string_view kDefaultLabelHeight = "80%";

// One nine-patch for every button alive; made with the first and gone with the last.
std::shared_ptr<NinePatch> sharedNinePatch() {
  static std::weak_ptr<NinePatch> shared;
  auto patch = shared.lock();
  if (!patch) {
    patch = std::make_shared<NinePatch>();
    shared = patch;
  }
  return patch;
}

nlohmann::json labelOptions(const Record& options) {
  // The text is centred in its box both ways, so that it stands in the middle of the button whatever
  // share of the box its size takes.
  nlohmann::json label = {{"width", kLabelWidth},   {"alignX", "center"},     {"alignY", "center"},
                          {"textAlignX", "center"}, {"textAlignY", "center"}, {"text", ""}};
  const auto copy = [&](std::string_view from, std::string_view to, nlohmann::json fallback) {
    const auto* value = options.member(from).json();
    label[std::string(to)] = value && !value->is_null() ? *value : std::move(fallback);
  };
  copy("labelHeight", "height", kDefaultLabelHeight);
  copy("buttonOffset", "offsetY", 0);
  // Beyond the keys every button reads, a layout may tint the label and size its text.
  if (const auto* color = options.member("labelColor").json(); color && color->is_object()) label["color"] = *color;
  if (const auto size = options.number("labelLineHeight")) label["lineHeight"] = *size;
  return label;
}

}  // namespace

std::shared_ptr<Deck> Button::defaultDeck() const {
  if (noStretchPatch_) return nullptr;
  return sharedNinePatch();
}

void Button::initialize(const Record& options) {
  noStretchPatch_ = options.boolean("noStretchPatch").value_or(false);
  Widget::initialize(options);
  active_.name = options.text("activeTexture").value_or("");
  inactive_.name = options.text("inactiveTexture").value_or("");
  focused_.name = options.text("focusedTexture").value_or("");
  labelText_ = options.text("labelText").value_or("");

  const auto label = labelOptions(options);
  label_ = Widget::create<TextContainer>(Record(label));
  label_->attachTo(*this, 0, 0);
  getInputCtx().addProp(rootProp());
  setState(static_cast<int>(options.number("state").value_or(ACTIVE_STATE)));
}

void Button::applyDimensions() {
  Widget::applyDimensions();
  showOnLabel(labelText_);
}

void Button::showOnLabel(std::string_view text) {
  if (label_) label_->setText(text);
}

void Button::setText(std::string_view text) {
  labelText_ = std::string(text);
  showOnLabel(labelText_);
}

void Button::setHidden(bool shouldHide) {
  if (rootProp()) rootProp()->setVisible(!shouldHide);
}

void Button::showImage(StateImage& image) {
  if (image.name.empty() || !rootProp()) return;
  if (!image.fetched) {
    image.fetched = true;
    auto* resources = ResourceMgr::current();
    if (!resources) return;
    // A package image arrives at once; an address when its download ends, on this button if it lives.
    resources->getResource(image.name, std::string(ResourceMgr::transparent), lifetime(),
                           [this, &image](const TexturePtr& texture) {
                             image.texture = texture;
                             if (&image == currentImage()) showPicture(texture);
                           });
    return;
  }
  showPicture(image.texture);
}

const Button::StateImage* Button::currentImage() const {
  switch (state()) {
    case ACTIVE_STATE:
      return &active_;
    case INACTIVE_STATE:
      return &inactive_;
    case FOCUSED_STATE:
      return &focused_;
    default:
      return nullptr;
  }
}

void Button::onActiveState() {
  setHidden(false);
  showImage(active_);
}

void Button::onInactiveState() {
  setHidden(true);
  showImage(inactive_);
}

void Button::onFocusedState() {
  setHidden(false);
  showImage(focused_);
}

std::optional<TouchAnswer> Button::release(TouchAnswer answer) {
  pressed_ = false;
  if (state() == INACTIVE_STATE) return TouchAnswer::Decline;
  setState(ACTIVE_STATE);
  return answer;
}

// The press ends with its gesture even where the button hears nothing of that end: a window above
// that lets the down through may take the tap, as a side bar does when a tap beside it closes it.
void Button::releaseWhenLifted() {
  auto* input = InputMgr::current();
  if (!input || (liftWatch_ && liftWatch_->running())) return;
  liftWatch_ = FrameTask::start(lifetime(), [this, input] {
    if (input == InputMgr::current() && input->touching()) return Step::Again;
    if (pressed_ && state() == FOCUSED_STATE) release(TouchAnswer::Decline);
    pressed_ = false;
    return Step::Done;
  });
}

std::optional<TouchAnswer> Button::onTouchDown(const GestureEvent&) {
  if (state() == INACTIVE_STATE) return TouchAnswer::Decline;
  setState(FOCUSED_STATE);
  pressed_ = true;
  releaseWhenLifted();
  // Offered further, so that a window or a scroller around the button sees the press too.
  return TouchAnswer::Decline;
}

std::optional<TouchAnswer> Button::onTouchTap(const GestureEvent&) {
  if (state() == INACTIVE_STATE) return TouchAnswer::Decline;
  pressed_ = false;
  setState(ACTIVE_STATE);
  // The callback may destroy the button or drop its last owner.
  const auto keep = shared_from_this();
  if (const auto callback = onClickCallback) callback(*this);
  return TouchAnswer::Take;
}

std::optional<TouchAnswer> Button::onTouchUp(const GestureEvent&) { return release(TouchAnswer::Take); }
std::optional<TouchAnswer> Button::onTouchEnd(const GestureEvent&) { return release(TouchAnswer::Take); }
// A drag that starts on a button belongs to the carousel or scroller holding it.
std::optional<TouchAnswer> Button::onTouchDragStart(const GestureEvent&) { return release(TouchAnswer::Decline); }
std::optional<TouchAnswer> Button::onTouchDrag(const GestureEvent&) { return release(TouchAnswer::Decline); }
std::optional<TouchAnswer> Button::onTouchDragEnd(const GestureEvent&) { return release(TouchAnswer::Decline); }

void Button::destroy() {
  if (destroyed()) return;
  Widget::destroy();
  if (auto* resources = ResourceMgr::current()) {
    for (auto* image : {&active_, &inactive_, &focused_}) {
      if (image->fetched) resources->unlinkResource(image->name);
    }
  }
  active_ = inactive_ = focused_ = {};
  labelText_.clear();
  onClickCallback = nullptr;
  label_ = nullptr;
}

}  // namespace ostrel
