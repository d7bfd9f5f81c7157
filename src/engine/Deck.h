#pragma once
// What a visual draws: a textured quad, a nine-patch or a text box. One deck may serve many visuals;
// when it changes, every visual that uses it is redrawn.

#include <vector>

#include "engine/Geometry.h"
#include "engine/Texture.h"

namespace ostrel {

class FrameBuilder;
class Prop;

// Everything a deck needs to draw itself for one visual.
struct DrawState {
  Affine world;                      // local units to screen pixels
  Color color;                       // premultiplied, already inherited and clamped
  const Texture* texture = nullptr;  // the visual's own texture, which wins over the deck's
};

class Deck {
public:
  Deck() = default;
  virtual ~Deck();
  Deck(const Deck&) = delete;
  Deck& operator=(const Deck&) = delete;

  // The deck's rectangle in the visual's local units, used for culling and hit tests.
  [[nodiscard]] virtual Rect bounds() const = 0;
  [[nodiscard]] virtual bool isNinePatch() const { return false; }
  virtual void draw(FrameBuilder& out, const DrawState& state) const = 0;

protected:
  // Marks every visual that uses this deck as changed.
  void changed();

private:
  friend class Prop;
  std::vector<Prop*> users_;
};

}  // namespace ostrel
