/*
 * Puts both controllers into the registry; the favourites one goes through a factory lambda that
 * holds its own copy of the menu and hands it to the constructor.
 */
#include "features/favorites/FavoritesFeature.h"

#include <memory>
#include <string>

#include "features/favorites/BlockListController.h"
#include "features/favorites/FavoritesController.h"

namespace ostrel {

void registerFavoritesFeature(ControllerRegistry& controllers, FavoritesMenu menu) {
  controllers.registerClass(std::string(FavoritesController::kClassName),
                            [menu] { return std::make_shared<FavoritesController>(menu); });
  controllers.registerClass<BlockListController>();
}

}  // namespace ostrel
