/*
 * Places an entry in its carousel's strip and gives it a background image for each state. Entering
 * a state shows a texture already held or requests it by name once; the result is stored for that
 * state and shown only if the entry is still in it. Each request takes one cache reference under
 * the image's name, and destroy returns them, so a name must not change once it has been
 * requested.
 */
#include "widgets/carousels/CarouselItem.h"

#include "helpers/Log.h"
#include "ui/ResourceMgr.h"
#include "widgets/carousels/CarouselBase.h"

namespace ostrel {

void CarouselItem::initialize(const Record& options) {
  Widget::initialize(options);
  fallback_ = options.text("defaultTexture").value_or(std::string(ResourceMgr::transparent));
  active_.name = options.text("activeTexture").value_or("");
  inactive_.name = options.text("inactiveTexture").value_or("");
  focused_.name = options.text("focusedTexture").value_or("");
  index = 0;
  getInputCtx().addProp(rootProp());
}

std::shared_ptr<CarouselBase> CarouselItem::carousel() const {
  return std::dynamic_pointer_cast<CarouselBase>(parent());
}

void CarouselItem::attachTo(Widget& newParent, std::optional<double> x, std::optional<double> y,
                            std::optional<std::vector<Link>>) {
  // Any parent other than a carousel is refused with a log entry, and the widget's parent is left
  // as it was.
  auto* owner = dynamic_cast<CarouselBase*>(&newParent);
  if (!owner) {
    Log::error("Error: can't attach CarouselItem to parent.");
    return;
  }
  Widget::attachTo(newParent, x, y);
  // Slots are relative to the strip, so scrolling moves the strip and never the entries.
  if (rootProp() && owner->transform) rootProp()->link(Link::Location, owner->transform);
}

std::optional<Vec2> CarouselItem::slotLocation() const {
  const auto owner = carousel();
  // Without a carousel, or before its pitch is known, there is no slot and applyDimensions leaves
  // the location alone.
  if (!owner || !owner->pitch()) return std::nullopt;
  // An offset of 240 becomes {240, 0} in a horizontal carousel and {0, 240} in one of another
  // direction.
  const auto along = static_cast<float>(owner->getItemOffsetForIndex(index));
  if (owner->direction == DIR_HORIZONTAL) return Vec2{along, 0};
  return Vec2{0, along};
}

void CarouselItem::applyDimensions() {
  Widget::applyDimensions();
  if (!rootProp()) return;
  // Runs after the base layout so that the slot has the final say on the location.
  if (const auto slot = slotLocation()) rootProp()->setLocation(*slot);
}

void CarouselItem::setHidden(bool shouldHide) {
  if (rootProp()) rootProp()->setVisible(!shouldHide);
}

// An entry without a root prop counts as not hidden.
bool CarouselItem::hidden() const { return rootProp() && !rootProp()->visible(); }

CarouselItem::StateImage* CarouselItem::imageFor(int state) {
  // Reuses the const lookup. Casting const away is valid because this overload is called on a
  // non-const entry.
  return const_cast<StateImage*>(std::as_const(*this).imageFor(state));
}

const CarouselItem::StateImage* CarouselItem::imageFor(int state) const {
  switch (state) {
    case ACTIVE_STATE:
      return &active_;
    case INACTIVE_STATE:
      return &inactive_;
    case FOCUSED_STATE:
      return &focused_;
    default:
      // Callers must check for null: a state other than these three has no image.
      return nullptr;
  }
}

void CarouselItem::setTextureName(int state, std::string name) {
  // The name is frozen once requested, because destroy returns the reference under the name stored
  // here. Changing it would release a different image and keep the first one held.
  if (auto* image = imageFor(state); image && !image->requested) image->name = std::move(name);
}

const std::string& CarouselItem::textureName(int state) const {
  static const std::string none;
  const auto* image = imageFor(state);
  return image ? image->name : none;
}

void CarouselItem::setTexture(int state, TexturePtr texture) {
  if (auto* image = imageFor(state)) image->texture = std::move(texture);
  // A texture for another state is only stored; it appears when that state is entered.
  if (state == this->state()) showStateImage();
}

const TexturePtr& CarouselItem::texture(int state) const {
  static const TexturePtr none;
  const auto* image = imageFor(state);
  return image ? image->texture : none;
}

void CarouselItem::showStateImage() {
  auto* image = imageFor(state());
  if (!image || !rootProp()) return;
  if (image->texture) {
    showPicture(image->texture);
    return;
  }
  // A request still on its way is not repeated when the state is entered again, since that would
  // take a second reference that destroy does not return.
  if (image->name.empty() || image->requested) return;
  auto* resources = ResourceMgr::current();
  if (!resources) return;
  // Set before the call, so that the flag already stands if the image arrives at once.
  image->requested = true;
  // The state may change while the image loads. An active image that arrives during the inactive
  // state is kept for later and not shown.
  const int wanted = state();
  // A package image arrives at once, an address later; one that comes after destroy is dropped.
  resources->getResource(image->name, fallback_, lifetime(), [this, image, wanted](const TexturePtr& arrived) {
    image->texture = arrived;
    if (state() == wanted) showPicture(arrived);
  });
}

void CarouselItem::onActiveState() { showStateImage(); }
void CarouselItem::onInactiveState() { showStateImage(); }
void CarouselItem::onFocusedState() { showStateImage(); }

void CarouselItem::destroy() {
  if (destroyed()) return;
  showPicture(nullptr);
  Widget::destroy();
  if (auto* resources = ResourceMgr::current()) {
    for (auto* image : {&active_, &inactive_, &focused_}) {
      // Only requested images hold a reference; one supplied through setTexture, or never shown,
      // has none to return. If two states requested the same name, it is released twice, matching
      // the two requests.
      if (image->requested) resources->unlinkResource(image->name);
    }
  }
  // Clears the names and flags, so it has to follow the loop that reads them.
  active_ = inactive_ = focused_ = {};
  index = 0;
  onClickCallback = nullptr;
  dataSource = nullptr;
}

}  // namespace ostrel
