/*
 * Passes a deck's change on to every visual registered with it.
 */
#include "engine/Deck.h"

#include "engine/Prop.h"

namespace ostrel {

Deck::~Deck() = default;

void Deck::changed() {
  for (auto* user : users_) user->changed();
}

}  // namespace ostrel
