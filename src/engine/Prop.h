#pragma once
// A visual of the scene graph: a deck placed by location, scale and rotation, tinted by a
// premultiplied colour, drawn at a priority within its layer. A visual may take attributes from a
// parent visual through links:
//   Color      the parent's colour (clamped to 0..1) multiplies this one's;
//   Location   the location is carried through the parent's transform, scale included, while this
//              visual keeps its own scale and rotation;
//   Transform  the whole local transform is composed with the parent's: the parent's scale scales it;
//   X, Y       that coordinate of the world location equals the parent's, whatever this one's is.
// Parents are held weakly, children not at all: a link to a visual that has gone counts as absent.
// Visibility is this visual's alone; a hidden parent does not hide its children.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Deck.h"
#include "engine/Geometry.h"

namespace ostrel {

class Layer;
class Prop;
using PropPtr = std::shared_ptr<Prop>;

enum class Link { Color, Location, Transform, X, Y };

class Prop : public std::enable_shared_from_this<Prop> {
public:
  [[nodiscard]] static PropPtr create(std::shared_ptr<Deck> deck = nullptr);
  ~Prop();
  Prop(const Prop&) = delete;
  Prop& operator=(const Prop&) = delete;

  void setDeck(std::shared_ptr<Deck> deck);
  [[nodiscard]] const std::shared_ptr<Deck>& deck() const { return deck_; }
  // A texture of this visual's own, drawn in place of the deck's.
  void setTexture(TexturePtr texture);
  [[nodiscard]] const TexturePtr& texture() const { return texture_; }

  void setLocation(Vec2 location);
  [[nodiscard]] Vec2 location() const { return location_; }
  void setScale(Vec2 scale);
  [[nodiscard]] Vec2 scale() const { return scale_; }
  void setRotation(float degrees);
  [[nodiscard]] float rotation() const { return rotation_; }
  void setColor(Color color);
  [[nodiscard]] Color color() const { return color_; }
  void setPriority(int priority);
  [[nodiscard]] int priority() const { return priority_; }
  void setVisible(bool visible);
  [[nodiscard]] bool visible() const { return visible_; }

  // Links `kind` to `parent`; Location and Transform replace each other. A null parent unlinks.
  void link(Link kind, const PropPtr& parent);
  void unlink(Link kind);
  void unlinkAll();
  [[nodiscard]] PropPtr linked(Link kind) const;

  // World state, brought up to date on demand; `updateWorld` does it now.
  void updateWorld() const;
  [[nodiscard]] const Affine& worldTransform() const;
  [[nodiscard]] Vec2 worldLocation() const;
  [[nodiscard]] Color worldColor() const;  // inherited, clamped
  // The deck's rectangle on screen (its bounding box when rotated); empty without a deck.
  [[nodiscard]] Rect worldBounds() const;
  // Whether a screen point lies on the deck's rectangle, edges included; false without a deck.
  [[nodiscard]] bool hitTest(Vec2 point) const;

  // Marks this visual and every visual linked below it as changed.
  void changed();

  // Whether a render context has put this visual into a layer. One flag for every context, so that
  // no two contexts insert the same visual twice; the contexts keep it, the engine only stores it.
  void setAttachedToLayer(bool attached) { attachedToLayer_ = attached; }
  [[nodiscard]] bool attachedToLayer() const { return attachedToLayer_; }

private:
  Prop() = default;
  friend class Layer;
  friend class Deck;

  struct Parents {
    std::weak_ptr<Prop> color;
    std::weak_ptr<Prop> place;  // Location or Transform
    bool carriesScale = false;  // Transform
    std::weak_ptr<Prop> x;
    std::weak_ptr<Prop> y;
  };
  void attachChild(Prop* child);
  void detachChild(Prop* child);
  void setParent(std::weak_ptr<Prop>& slot, const PropPtr& parent);
  void clearParent(std::weak_ptr<Prop>& slot);

  std::shared_ptr<Deck> deck_;
  TexturePtr texture_;
  Vec2 location_;
  Vec2 scale_{1, 1};
  float rotation_ = 0;
  Color color_;
  int priority_ = 0;
  bool visible_ = true;
  bool attachedToLayer_ = false;

  Parents parents_;
  std::vector<Prop*> children_;  // visuals linked to this one; they unlink themselves when they go
  // The layers holding this visual, each with the order it was inserted in: a layer's entry for
  // this visual counts only while it carries that order.
  struct Membership {
    Layer* layer;
    std::uint64_t order;
  };
  std::vector<Membership> layers_;

  mutable bool worldStale_ = true;
  mutable Affine world_;
  mutable Color worldColor_;
};

}  // namespace ostrel
