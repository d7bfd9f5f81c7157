#include "widgets/PopUpPanel.h"

#include "engine/NinePatch.h"

namespace ostrel {

std::shared_ptr<Deck> PopUpPanel::defaultDeck() const {
  // Made with the first panel and gone with the last; a fixed band of 12 pixels holds the corners.
  static std::weak_ptr<NinePatch> shared;
  auto patch = shared.lock();
  if (!patch) {
    patch = std::make_shared<NinePatch>(NinePatch::Bands{0.3f, 0.4f, 0.3f}, NinePatch::Bands{0.3f, 0.4f, 0.3f});
    shared = patch;
  }
  return patch;
}

}  // namespace ostrel
