#include "widgets/carousels/CarouselButton.h"

#include <algorithm>

#include "engine/NinePatch.h"
#include "ui/ResourceMgr.h"

namespace ostrel {
namespace {

constexpr float kUnits = NinePatch::kUnits;

// One nine-patch for every menu entry alive; each entry shows its own image on it.
std::shared_ptr<NinePatch> sharedNinePatch() {
  static std::weak_ptr<NinePatch> shared;
  auto patch = shared.lock();
  if (!patch) {
    patch = std::make_shared<NinePatch>(NinePatch::Bands{0.1f, 0.8f, 0.1f}, NinePatch::Bands{0.12f, 0.76f, 0.12f});
    shared = patch;
  }
  return patch;
}

void copyOption(nlohmann::json& into, const Record& options, std::string_view from, std::string_view to) {
  if (const auto* value = options.member(from).json(); value && !value->is_null()) into[std::string(to)] = *value;
}

}  // namespace

std::shared_ptr<Deck> CarouselButton::defaultDeck() const { return sharedNinePatch(); }

nlohmann::json CarouselButton::labelOptions(const Record& options) const {
  nlohmann::json label = {{"width", "80%"},   {"height", "100%"}, {"offsetX", 0},
                          {"offsetY", "20%"}, {"text", ""},       {"shouldExpand", shouldExpand}};
  // A layout may place and tint the label beyond the defaults. A label narrower than the rest of the
  // entry keeps that much margin on its right, however far a long text widens the background.
  copyOption(label, options, "labelWidth", "width");
  copyOption(label, options, "labelHeight", "height");
  copyOption(label, options, "labelOffsetY", "offsetY");
  copyOption(label, options, "labelLineHeight", "lineHeight");
  copyOption(label, options, "labelColor", "color");
  return label;
}

void CarouselButton::initialize(const Record& options) {
  CarouselIconItem::initialize(options);
  shouldExpand = options.boolean("shouldExpand").value_or(true);
  textBox_ = Widget::create<TextContainer>(Record(labelOptions(options)));
}

void CarouselButton::applyDimensions() {
  CarouselIconItem::applyDimensions();
  widening_ = 0;
  if (!width || !inPlacedCarousel()) return;
  if (textBox_) {
    placeText(*textBox_);
    widenFor(*textBox_);
  }
  placeDecorations();
}

void CarouselButton::widenBy(double extra) {
  if (extra <= widening_ || !width || !rootProp()) return;
  widening_ = extra;
  rootProp()->setScale(
      {static_cast<float>((*width + widening_) / kUnits), static_cast<float>(height.value_or(0) / kUnits)});
}

void CarouselButton::widenFor(const TextContainer& text) {
  const double expanded = text.pixelsExpanded();
  if (expanded <= 0 || !width) return;
  const double end = labelOffsetX + text.width.value_or(0) + expanded + iconOffsetLeft;
  widenBy(std::max(expanded, end - *width));
}

void CarouselButton::placeDecorations() {
  if (!rootProp()) return;
  placeIcon();
  const Vec2 scale = rootProp()->scale();
  const float sx = scale.x != 0 ? scale.x : 1;
  const float sy = scale.y != 0 ? scale.y : 1;
  // Texts follow the background's scaled location too: they land at their pixel offsets however
  // far the background has widened.
  for (const auto& child : children()) {
    if (child->rootProp() && child->offsetX && child->offsetY) {
      child->rootProp()->setLocation(
          {static_cast<float>(*child->offsetX) / sx, static_cast<float>(*child->offsetY) / sy});
    }
  }
}

void CarouselButton::setText(std::optional<std::string_view> text) {
  if (textBox_) textBox_->setText(text);
}

// --- icon ----------------------------------------------------------------------------------------

void CarouselButton::setIcon(std::optional<std::string> name, std::optional<std::string> fallback) {
  if (!icon()) return;
  if (iconTexture_) {
    icon()->setTexture(iconTexture_);
    return;
  }
  auto* resources = ResourceMgr::current();
  releaseIcon();
  iconTextureName_ = name.value_or("");
  // No stale image shows while the new one loads.
  icon()->setTexture(nullptr);
  const auto key = name ? name : fallback;
  if (!resources || !key || key->empty()) return;
  iconRequest_ = key;
  const int generation = ++iconGeneration_;
  resources->getResource(*key, fallback, lifetime(), [this, generation](const TexturePtr& texture) {
    if (generation != iconGeneration_ || !icon()) return;
    iconTexture_ = texture;
    icon()->setTexture(texture);
  });
}

void CarouselButton::updateIcon(std::optional<std::string> name, std::optional<std::string> fallback) {
  if (name.value_or("") == iconTextureName_ && (iconTexture_ || iconRequest_)) return;
  releaseIcon();
  setIcon(std::move(name), std::move(fallback));
}

void CarouselButton::releaseIcon() {
  // A request still on its way gives its reference back as well: its image will not be shown.
  if (auto* resources = ResourceMgr::current(); resources && iconRequest_) resources->unlinkResource(*iconRequest_);
  iconRequest_.reset();
  iconTexture_ = nullptr;
  iconTextureName_.clear();
  ++iconGeneration_;
}

void CarouselButton::setTextsVisible(bool visible) {
  if (textBox_) textBox_->setVisible(visible);
}

void CarouselButton::destroy() {
  if (destroyed()) return;
  releaseIcon();
  if (textBox_) textBox_->destroy();
  CarouselIconItem::destroy();
  textBox_ = nullptr;
}

}  // namespace ostrel
