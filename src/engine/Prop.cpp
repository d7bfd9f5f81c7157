/*
 * Holds a visual's local attributes and derives its world transform and colour from them and from
 * linked parents. Setters mark the visual, its layers and its linked descendants stale through
 * changed(); the first read afterwards recomputes through updateWorld(), which pulls the parents
 * up to date first. Parents keep raw pointers to their children while children hold parents
 * weakly, so linking, unlinking and destruction must keep both sides in step.
 */
#include "engine/Prop.h"

#include <algorithm>

#include "engine/Layer.h"

namespace ostrel {
namespace {

template <class T>
void erase(std::vector<T*>& list, const T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// The constructor is private, so each visual is owned by a shared_ptr, which the weak parent links
// rely on.
PropPtr Prop::create(std::shared_ptr<Deck> deck) {
  PropPtr prop(new Prop());
  prop->setDeck(std::move(deck));
  return prop;
}

Prop::~Prop() {
  unlinkAll();
  if (deck_) erase(deck_->users_, this);
  // The weak links to this visual have already expired here, so the children recompute as if
  // unlinked. Their slots need no clearing.
  for (auto* child : children_) child->changed();
}

void Prop::setDeck(std::shared_ptr<Deck> deck) {
  if (deck == deck_) return;
  // The deck lists its users by raw pointer, so this visual must leave the old deck's list before
  // letting go of it.
  if (deck_) erase(deck_->users_, this);
  deck_ = std::move(deck);
  if (deck_) deck_->users_.push_back(this);
  changed();
}

void Prop::setTexture(TexturePtr texture) {
  if (texture == texture_) return;
  texture_ = std::move(texture);
  changed();
}

void Prop::setLocation(Vec2 location) {
  if (location == location_) return;
  location_ = location;
  changed();
}

void Prop::setScale(Vec2 scale) {
  if (scale == scale_) return;
  scale_ = scale;
  changed();
}

void Prop::setRotation(float degrees) {
  if (degrees == rotation_) return;
  rotation_ = degrees;
  changed();
}

void Prop::setColor(Color color) {
  if (color == color_) return;
  color_ = color;
  changed();
}

void Prop::setPriority(int priority) {
  if (priority == priority_) return;
  priority_ = priority;
  // Priority affects only the order within a layer, so the world state stays valid and the
  // children are not told.
  for (const auto& held : layers_) held.layer->markUnsorted();
}

void Prop::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  for (const auto& held : layers_) held.layer->markChanged();
}

void Prop::link(Link kind, const PropPtr& parent) {
  if (!parent) {
    unlink(kind);
    return;
  }
  // A link that would make this visual its own ancestor is refused.
  for (const Prop* up = parent.get(); up; up = up->parents_.place.lock().get()) {
    if (up == this) return;
  }
  switch (kind) {
    case Link::Color:
      setParent(parents_.color, parent);
      break;
    case Link::Location:
    case Link::Transform:
      setParent(parents_.place, parent);
      // Location and Transform share one slot; this flag alone tells them apart, here, in linked()
      // and in updateWorld().
      parents_.carriesScale = kind == Link::Transform;
      break;
    case Link::X:
      setParent(parents_.x, parent);
      break;
    case Link::Y:
      setParent(parents_.y, parent);
      break;
  }
  changed();
}

// Location and Transform empty the same slot, so unlinking either one removes whichever of the two
// is set.
void Prop::unlink(Link kind) {
  switch (kind) {
    case Link::Color:
      clearParent(parents_.color);
      break;
    case Link::Location:
    case Link::Transform:
      clearParent(parents_.place);
      break;
    case Link::X:
      clearParent(parents_.x);
      break;
    case Link::Y:
      clearParent(parents_.y);
      break;
  }
  changed();
}

void Prop::unlinkAll() {
  clearParent(parents_.color);
  clearParent(parents_.place);
  clearParent(parents_.x);
  clearParent(parents_.y);
  changed();
}

PropPtr Prop::linked(Link kind) const {
  switch (kind) {
    case Link::Color:
      return parents_.color.lock();
    case Link::Location:
      return parents_.carriesScale ? nullptr : parents_.place.lock();
    case Link::Transform:
      return parents_.carriesScale ? parents_.place.lock() : nullptr;
    case Link::X:
      return parents_.x.lock();
    case Link::Y:
      return parents_.y.lock();
  }
  return nullptr;
}

// A visual is listed once among a parent's children however many of its links lead there.
void Prop::attachChild(Prop* child) {
  if (std::find(children_.begin(), children_.end(), child) == children_.end()) children_.push_back(child);
}

// Called after one of the child's slots was emptied. The child stays listed while another slot
// still leads here: with Color and X both linked to this visual, dropping Color keeps it.
void Prop::detachChild(Prop* child) {
  const auto& p = child->parents_;
  for (const auto* slot : {&p.color, &p.place, &p.x, &p.y}) {
    if (slot->lock().get() == this) return;
  }
  erase(children_, child);
}

void Prop::setParent(std::weak_ptr<Prop>& slot, const PropPtr& parent) {
  clearParent(slot);
  slot = parent;
  parent->attachChild(this);
}

void Prop::clearParent(std::weak_ptr<Prop>& slot) {
  auto old = slot.lock();
  // Emptied before detachChild(), which looks through the slots and would otherwise still find
  // this link and keep the child listed.
  slot.reset();
  if (old) old->detachChild(this);
}

void Prop::changed() {
  // A stale visual's descendants are stale too and its layers already know.
  if (worldStale_) return;
  // Set before the descent, so a visual reached again by another path returns at once.
  worldStale_ = true;
  for (const auto& held : layers_) held.layer->markChanged();
  for (auto* child : children_) child->changed();
}

void Prop::updateWorld() const {
  if (!worldStale_) return;
  if (auto place = parents_.place.lock()) {
    const Affine& parent = place->worldTransform();
    // With a parent at (10, 0) scaled by 2 and this visual at (5, 0) with scale 1, both kinds put
    // it at (20, 0); Transform gives it scale 2, Location leaves it at 1.
    world_ = parents_.carriesScale ? parent * Affine::compose(location_, scale_, rotation_)
                                   : Affine::compose(parent.apply(location_), scale_, rotation_);
  } else {
    world_ = Affine::compose(location_, scale_, rotation_);
  }
  // X and Y come after the place link because they overwrite its result, one coordinate each.
  if (auto x = parents_.x.lock()) world_.tx = x->worldTransform().tx;
  if (auto y = parents_.y.lock()) world_.ty = y->worldTransform().ty;
  // Clamped before the multiplication: a component of 2 under a parent's 0.5 gives 0.5, not 1. The
  // parent's world colour is in range already, so the product is too.
  worldColor_ = color_.clamped();
  if (auto color = parents_.color.lock()) worldColor_ = worldColor_ * color->worldColor();
  worldStale_ = false;
}

const Affine& Prop::worldTransform() const {
  updateWorld();
  return world_;
}

Vec2 Prop::worldLocation() const {
  const auto& world = worldTransform();
  return {world.tx, world.ty};
}

Color Prop::worldColor() const {
  updateWorld();
  return worldColor_;
}

Rect Prop::worldBounds() const {
  if (!deck_) return {};
  return worldTransform().bounds(deck_->bounds());
}

bool Prop::hitTest(Vec2 point) const {
  if (!deck_) return false;
  // The point is taken back into local units, so a rotated visual is tested against its real
  // rectangle rather than the larger box of worldBounds().
  return deck_->bounds().contains(worldTransform().inverse().apply(point));
}

}  // namespace ostrel
