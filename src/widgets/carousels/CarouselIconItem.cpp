/*
 * Gives an entry its icon and the rules for its text, leaving the text itself to the derived
 * class. Setup stores the icon and label measures unresolved; each layout pass turns them into
 * pixels, and the derived class then calls placeText and placeIcon once the background has its
 * scale. Entering a state first updates the background image and then shows or hides the texts
 * through setTextsVisible.
 */
#include "widgets/carousels/CarouselIconItem.h"

#include <memory>
#include <optional>

#include "engine/Quad.h"
#include "widgets/carousels/CarouselBase.h"

namespace ostrel {

void CarouselIconItem::initialize(const Record& options) {
  // Must run first: the icon links to the root prop, and the names set below replace the base's
  // active and inactive ones, while the focused name stays as the base read it.
  CarouselItem::initialize(options);
  const auto image = options.text("defaultTexture").value_or("");
  setTextureName(ACTIVE_STATE, image);
  setTextureName(INACTIVE_STATE, image);
  iconWidthDefault = layoutValueOf(options.member("iconWidth"));
  iconHeightDefault = layoutValueOf(options.member("iconHeight"));
  iconOffsetTopDefault = layoutValueOf(options.member("iconOffsetTop"));
  iconOffsetLeftDefault = layoutValueOf(options.member("iconOffsetLeft"));
  labelOffsetXDefault = layoutValueOf(options.member("labelOffsetX"));

  // An empty rectangle, so the icon has no size until placeIcon runs.
  auto iconQuad = std::make_shared<Quad>(Rect{0, 0, 0, 0});
  iconQuad->setFit(Quad::Fit::Contain);  // a poster, a logo, an icon or the magnifier: drawn in its own shape
  icon_ = Prop::create(std::move(iconQuad));
  icon_->link(Link::Location, rootProp());
  icon_->link(Link::Color, rootProp());
  getRenderCtx()->addProp(icon_);
}

void CarouselIconItem::calculateDimensions() {
  CarouselItem::calculateDimensions();
  // With no width the earlier pixel values remain. Widths and left offsets resolve against the
  // entry's width, heights and top offsets against its height: an iconWidth of "10%" in an entry
  // 300 wide gives 30.
  if (!width) return;
  const double h = height.value_or(0);
  iconWidth = asLength(resolve(iconWidthDefault, *width)).value_or(0);
  iconOffsetLeft = asLength(resolve(iconOffsetLeftDefault, *width)).value_or(0);
  iconHeight = asLength(resolve(iconHeightDefault, h)).value_or(0);
  iconOffsetTop = asLength(resolve(iconOffsetTopDefault, h)).value_or(0);
  labelOffsetX = asLength(resolve(labelOffsetXDefault, *width)).value_or(0);
}

bool CarouselIconItem::inPlacedCarousel() const {
  const auto owner = carousel();
  return owner && owner->pitch();
}

void CarouselIconItem::placeText(Widget& text) {
  text.attachTo(*this, labelOffsetX != 0 ? std::optional<double>(labelOffsetX) : std::nullopt, std::nullopt);
}

// Call this after the last change to the background's scale. An offset of 20 at scale 4 is stored
// as 5; if the scale then became 5, the icon would land at 25 until the next call.
void CarouselIconItem::placeIcon() {
  if (!icon_ || !rootProp()) return;
  // The icon follows the background's scaled location: its offsets are divided by that scale, so
  // that it lands at its pixel offsets.
  const Vec2 scale = rootProp()->scale();
  // Avoids a division by zero while the background has no scale.
  const float sx = scale.x != 0 ? scale.x : 1;
  const float sy = scale.y != 0 ? scale.y : 1;
  icon_->setLocation({static_cast<float>(iconOffsetLeft) / sx, static_cast<float>(iconOffsetTop) / sy});
  if (auto* quad = dynamic_cast<Quad*>(icon_->deck().get())) {
    // The size is in pixels and is not divided, because the icon links to the background's
    // location and colour but not to its scale.
    quad->setRect({0, 0, static_cast<float>(iconWidth), static_cast<float>(iconHeight)});
  }
  if (priority) icon_->setPriority(*priority + 1);
}

void CarouselIconItem::onActiveState() {
  CarouselItem::onActiveState();
  setTextsVisible(true);
}

void CarouselIconItem::onInactiveState() {
  CarouselItem::onInactiveState();
  setTextsVisible(false);
}

void CarouselIconItem::onFocusedState() {
  CarouselItem::onFocusedState();
  setTextsVisible(true);
}

void CarouselIconItem::destroy() {
  if (destroyed()) return;
  // The icon leaves the render context and drops its links, texture and deck before the base tears
  // down the entry it was linked to.
  if (icon_) {
    getRenderCtx()->removeProp(icon_);
    icon_->unlinkAll();
    icon_->setTexture(nullptr);
    icon_->setDeck(nullptr);
  }
  CarouselItem::destroy();
  icon_ = nullptr;
}

}  // namespace ostrel
