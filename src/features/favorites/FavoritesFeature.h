#pragma once
// Registers the favourite lists and the parental block lists with the client.

#include "app/ControllerRegistry.h"
#include "features/favorites/FavoritesMenu.h"

namespace ostrel {

void registerFavoritesFeature(ControllerRegistry& controllers, FavoritesMenu menu);

}  // namespace ostrel
