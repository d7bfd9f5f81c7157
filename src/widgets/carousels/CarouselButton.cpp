/*
 * Builds and lays out a menu entry whose background stretches to hold its label. Setup creates the
 * icon prop and the text box; a layout pass then resolves sizes, attaches the text, widens the
 * background if the text overflowed, and places the icon and children last, because their offsets
 * depend on the background's final scale. Icons load through the resource manager: each request
 * holds one reference under its key, and a generation counter discards images that arrive after
 * the request was released.
 */
#include "widgets/carousels/CarouselButton.h"

#include <algorithm>

#include "engine/NinePatch.h"
#include "engine/Quad.h"
#include "ui/ResourceMgr.h"
#include "widgets/carousels/CarouselBase.h"

namespace ostrel {
namespace {

constexpr float kUnits = NinePatch::kUnits;

// One nine-patch for every menu entry alive; each entry shows its own image on it.
std::shared_ptr<NinePatch> sharedNinePatch() {
  // The weak pointer does not keep the patch alive: it goes with the last entry that uses it, and
  // the next call builds a new one.
  static std::weak_ptr<NinePatch> shared;
  auto patch = shared.lock();
  if (!patch) {
    patch = std::make_shared<NinePatch>(NinePatch::Bands{0.1f, 0.8f, 0.1f}, NinePatch::Bands{0.12f, 0.76f, 0.12f});
    shared = patch;
  }
  return patch;
}

// A missing or null option leaves the default in `into` untouched; any other value replaces it.
// With "labelWidth" given as "60%", for example, the label's "width" changes from "80%" to "60%".
void copyOption(nlohmann::json& into, const Record& options, std::string_view from, std::string_view to) {
  if (const auto* value = options.member(from).json(); value && !value->is_null()) into[std::string(to)] = *value;
}

}  // namespace

std::shared_ptr<Deck> CarouselButton::defaultDeck() const { return sharedNinePatch(); }

// Reads the shouldExpand member, not the option, so initialize must set that member before it
// calls this. The horizontal label offset is not copied either: it is resolved in
// calculateDimensions and applied by placeText.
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
  // The base runs first: the icon below links to the root prop, and the two names set next must
  // replace the ones the base has read from activeTexture and inactiveTexture.
  CarouselItem::initialize(options);
  // Both plain states show the entry's own image.
  const auto image = options.text("defaultTexture").value_or("");
  setTextureName(ACTIVE_STATE, image);
  setTextureName(INACTIVE_STATE, image);
  shouldExpand = options.boolean("shouldExpand").value_or(true);
  iconWidthDefault = layoutValueOf(options.member("iconWidth"));
  iconHeightDefault = layoutValueOf(options.member("iconHeight"));
  iconOffsetTopDefault = layoutValueOf(options.member("iconOffsetTop"));
  iconOffsetLeftDefault = layoutValueOf(options.member("iconOffsetLeft"));
  labelOffsetXDefault = layoutValueOf(options.member("labelOffsetX"));

  // The rectangle stays empty until placeDecorations gives it the resolved icon size.
  auto iconQuad = std::make_shared<Quad>(Rect{0, 0, 0, 0});
  iconQuad->setFit(Quad::Fit::Contain);  // a poster, a logo or an icon: drawn in its own shape
  icon_ = Prop::create(std::move(iconQuad));
  // Location and colour are linked, but scale is not, so the icon is not stretched along with the
  // background.
  icon_->link(Link::Location, rootProp());
  icon_->link(Link::Color, rootProp());
  getRenderCtx()->addProp(icon_);

  // Comes last because labelOptions needs shouldExpand, set above.
  textBox_ = Widget::create<TextContainer>(Record(labelOptions(options)));
}

void CarouselButton::calculateDimensions() {
  CarouselItem::calculateDimensions();
  // Without a width the values of the previous pass stay as they are. A missing height counts as
  // 0, so vertical percentages then resolve against 0.
  if (!width) return;
  const double h = height.value_or(0);
  iconWidth = asLength(resolve(iconWidthDefault, *width)).value_or(0);
  iconOffsetLeft = asLength(resolve(iconOffsetLeftDefault, *width)).value_or(0);
  iconHeight = asLength(resolve(iconHeightDefault, h)).value_or(0);
  iconOffsetTop = asLength(resolve(iconOffsetTopDefault, h)).value_or(0);
  labelOffsetX = asLength(resolve(labelOffsetXDefault, *width)).value_or(0);
}

void CarouselButton::applyDimensions() {
  CarouselItem::applyDimensions();
  // Each pass starts again from no widening. Otherwise widenBy would refuse a smaller amount than
  // the last pass needed, and the entry could not become narrower after a shorter text.
  widening_ = 0;
  if (!width || !inPlacedCarousel()) return;
  if (textBox_) {
    // The order matters: attaching lays the text out, widenFor reads how far it expanded, and
    // placeDecorations below divides by the scale that results.
    placeText(*textBox_);
    widenFor(*textBox_);
  }
  placeDecorations();
}

bool CarouselButton::inPlacedCarousel() const {
  const auto owner = carousel();
  return owner && owner->pitch();
}

void CarouselButton::placeText(TextContainer& text) {
  text.attachTo(*this, labelOffsetX != 0 ? std::optional<double>(labelOffsetX) : std::nullopt, std::nullopt);
}

void CarouselButton::widenBy(double extra) {
  // Asking for no more than the present widening changes nothing, so with several texts the
  // largest demand wins.
  if (extra <= widening_ || !width || !rootProp()) return;
  widening_ = extra;
  // The scale is computed from the plain width, so widenings do not add up: at width 300, a call
  // with 40 followed by one with 60 gives 360, not 400.
  rootProp()->setScale(
      {static_cast<float>((*width + widening_) / kUnits), static_cast<float>(height.value_or(0) / kUnits)});
}

void CarouselButton::widenFor(const TextContainer& text) {
  const double expanded = text.pixelsExpanded();
  if (expanded <= 0 || !width) return;
  // With width 300, label offset 60, text width 240, expansion 50 and icon margin 10, the end is
  // at 360 and the entry grows by 60. With text width 200 the end is at 320, only 20 past the
  // edge, so the expansion of 50 is used instead.
  const double end = labelOffsetX + text.width.value_or(0) + expanded + iconOffsetLeft;
  widenBy(std::max(expanded, end - *width));
}

void CarouselButton::placeDecorations() {
  if (!rootProp()) return;
  const Vec2 scale = rootProp()->scale();
  // A zero scale is replaced by 1 to avoid dividing by zero.
  const float sx = scale.x != 0 ? scale.x : 1;
  const float sy = scale.y != 0 ? scale.y : 1;
  // Children follow the background's scaled location: offsets are divided by its scale so that
  // they land at their pixel offsets however far the background has widened.
  if (icon_) {
    // At a scale of 4 an offset of 20 pixels is stored as 5, and at a scale of 5 as 4; multiplied
    // by the scale, both give 20 again. This has to be redone after each change of scale.
    icon_->setLocation({static_cast<float>(iconOffsetLeft) / sx, static_cast<float>(iconOffsetTop) / sy});
    if (auto* quad = dynamic_cast<Quad*>(icon_->deck().get())) {
      quad->setRect({0, 0, static_cast<float>(iconWidth), static_cast<float>(iconHeight)});
    }
    if (priority) icon_->setPriority(*priority + 1);
  }
  for (const auto& child : children()) {
    // A child without both offsets keeps its location.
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
  if (!icon_) return;
  // An icon that has already arrived wins over the new name, which is why updateIcon releases the
  // old one before it calls this.
  if (iconTexture_) {
    icon_->setTexture(iconTexture_);
    return;
  }
  auto* resources = ResourceMgr::current();
  releaseIcon();
  iconTextureName_ = name.value_or("");
  // No stale image shows while the new one loads.
  icon_->setTexture(nullptr);
  // The fallback stands in only for a missing name. A name that is present but empty requests
  // nothing and leaves the icon blank.
  const auto key = name ? name : fallback;
  if (!resources || !key || key->empty()) return;
  iconRequest_ = key;
  // The callback keeps the number of its own request. If this is request 2 and releaseIcon then
  // raises the counter to 3, the late image fails the comparison and is dropped.
  const int generation = ++iconGeneration_;
  resources->getResource(*key, fallback, lifetime(), [this, generation](const TexturePtr& texture) {
    if (generation != iconGeneration_ || !icon_) return;
    iconTexture_ = texture;
    icon_->setTexture(texture);
  });
}

void CarouselButton::updateIcon(std::optional<std::string> name, std::optional<std::string> fallback) {
  // The same name is skipped while its image is shown or still loading, so repeated updates
  // neither restart the fetch nor blank the icon. The fallback is not compared.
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
  // Advancing the counter here cancels a pending request even when no new one follows.
  ++iconGeneration_;
}

// --- states --------------------------------------------------------------------------------------

void CarouselButton::setTextsVisible(bool visible) {
  if (textBox_) textBox_->setVisible(visible);
}

void CarouselButton::onActiveState() {
  CarouselItem::onActiveState();
  setTextsVisible(true);
}

void CarouselButton::onInactiveState() {
  CarouselItem::onInactiveState();
  setTextsVisible(false);
}

void CarouselButton::onFocusedState() {
  CarouselItem::onFocusedState();
  setTextsVisible(true);
}

void CarouselButton::destroy() {
  if (destroyed()) return;
  // Gives back the icon's reference and invalidates a pending request before the icon prop is
  // taken apart.
  releaseIcon();
  if (icon_) {
    getRenderCtx()->removeProp(icon_);
    icon_->unlinkAll();
    icon_->setTexture(nullptr);
    icon_->setDeck(nullptr);
  }
  if (textBox_) textBox_->destroy();
  CarouselItem::destroy();
  icon_ = nullptr;
  textBox_ = nullptr;
}

}  // namespace ostrel
