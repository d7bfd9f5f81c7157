#include "widgets/CheckBox.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "ui/ResourceMgr.h"

namespace ostrel {
namespace {

// The mark is a square inset from the top-left corner, in shares of the check box's height; the
// label starts one height in, to the right of it.
constexpr float kMarkInset = 0.1f;
constexpr float kMarkEnd = 0.8f;
// The label ends as far inside the box's right edge as a button's label does inside a button's.
constexpr double kLabelEndMargin = 0.05;

constexpr std::pair<std::string_view, std::string_view> kLabelKeys[] = {{"labelHeight", "height"},
                                                                        {"labelLineHeight", "lineHeight"},
                                                                        {"labelColor", "color"},
                                                                        {"labelTextAlignY", "textAlignY"}};

TexturePtr packageImage(const std::string& name) {
  TexturePtr out;
  auto* resources = ResourceMgr::current();
  if (!resources || name.empty()) return out;
  resources->getLocalResource(name, [&out](const TexturePtr& texture) { out = texture; });
  return out;
}

}  // namespace

void CheckBox::initialize(const Record& options) {
  Widget::initialize(options);
  checkedName_ = options.text("checkedTexture").value_or("");
  uncheckedName_ = options.text("uncheckedTexture").value_or("");
  checkedTexture_ = packageImage(checkedName_);
  uncheckedTexture_ = packageImage(uncheckedName_);

  markQuad_ = std::make_shared<Quad>(Rect{});
  mark_ = Prop::create(markQuad_);
  mark_->link(Link::Transform, rootProp());
  mark_->link(Link::Color, rootProp());
  getRenderCtx()->addProp(mark_);
  getInputCtx().addProp(rootProp());
  getInputCtx().addProp(mark_);
  setChecked(options.boolean("checked").value_or(false));

  nlohmann::json label = {{"width", "90%"},   {"height", "100%"},     {"offsetX", 0},
                          {"offsetY", "10%"}, {"textAlignX", "left"}, {"text", options.text("labelText").value_or("")}};
  // Beyond the keys every check box reads, a layout may size, tint and centre the label's text.
  for (const auto& [from, to] : kLabelKeys) {
    if (const auto* value = options.member(from).json(); value && !value->is_null()) label[std::string(to)] = *value;
  }
  label_ = Widget::create<TextContainer>(Record(label));
}

void CheckBox::applyDimensions() {
  Widget::applyDimensions();
  if (!height || !mark_) return;
  const auto h = static_cast<float>(*height);
  markQuad_->setRect({kMarkInset * h, kMarkInset * h, kMarkEnd * h, kMarkEnd * h});
  if (const auto p = parent()) {
    if (const auto markPriority = p->getPriorityForChild(std::nullopt)) mark_->setPriority(*markPriority);
  }
  if (!label_ || label_->destroyed()) return;
  // Beside the mark, so that a long label shortens or wraps inside the box rather than running
  // past its edge; a layout gives a long name its lines through the label's height and text size.
  label_->widthDefault = std::max(0.0, (1 - kLabelEndMargin) * width.value_or(0) - *height);
  label_->attachTo(*this, *height, 0);
}

void CheckBox::setChecked(bool value) {
  checked_ = value;
  if (mark_) mark_->setTexture(checked_ ? checkedTexture_ : uncheckedTexture_);
}

std::optional<TouchAnswer> CheckBox::onTouchTap(const GestureEvent&) {
  if (state() == INACTIVE_STATE) return TouchAnswer::Decline;
  // A hook may destroy the check box or drop its last owner.
  const auto keep = shared_from_this();
  setChecked(!checked_);
  const auto hook = checked_ ? check : uncheck;
  if (hook) hook(*this);
  return TouchAnswer::Take;
}

void CheckBox::destroy() {
  if (destroyed()) return;
  Widget::destroy();
  if (auto* resources = ResourceMgr::current()) {
    if (!checkedName_.empty()) resources->unlinkResource(checkedName_);
    if (!uncheckedName_.empty()) resources->unlinkResource(uncheckedName_);
  }
  if (mark_) {
    getRenderCtx()->removeProp(mark_);
    getInputCtx().removeProp(mark_);
    mark_->unlinkAll();
    mark_->setTexture(nullptr);
  }
  mark_ = nullptr;
  markQuad_ = nullptr;
  checkedTexture_ = uncheckedTexture_ = nullptr;
  check = uncheck = nullptr;
  label_ = nullptr;
}

}  // namespace ostrel
