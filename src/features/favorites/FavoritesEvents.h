#pragma once
// The events of the favourite lists and of the parental block lists, with their arguments: the
// options of a list and the check boxes that choose a list's channels or what parental control
// blocks.

#include "app/EventBus.h"
#include "data/TreeNode.h"
#include "helpers/Id.h"
#include "widgets/carousels/CarouselBase.h"

namespace ostrel {

// A list of the favourites column, or the column itself, and the carousel that shows it.
struct FavoritesListArgs {
  CarouselBasePtr sender;
  TreeNodePtr dataSource;
};

// A channel or a category whose check box was ticked or unticked.
struct CheckedIdArgs {
  Id id = 0;
};

// A block list to open; the record that the side bar shows.
struct BlockListArgs {
  Record metadata;
};

OSTREL_EVENT(FavoritesListAddEvent, FavoritesListAdd, addList, FavoritesListArgs);
OSTREL_EVENT(FavoritesListRenameEvent, FavoritesListRename, onListRename, FavoritesListArgs);
OSTREL_EVENT(FavoritesListRemoveEvent, FavoritesListRemove, onListRemove, FavoritesListArgs);
OSTREL_EVENT(FavoritesAddRemoveEvent, FavoritesAddRemove, onAddRemove, FavoritesListArgs);
OSTREL_EVENT(FavoritesChannelCheckEvent, FavoritesChannelCheck, onFavoritesChannelCheck, CheckedIdArgs);
OSTREL_EVENT(FavoritesChannelUncheckEvent, FavoritesChannelUncheck, onFavoritesChannelUncheck, CheckedIdArgs);

OSTREL_EVENT(PcBlockChannelsEvent, PcBlockChannels, onBlockChannels, BlockListArgs);
OSTREL_EVENT(PcChannelCheckEvent, PcChannelCheck, onChannelCheck, CheckedIdArgs);
OSTREL_EVENT(PcChannelUncheckEvent, PcChannelUncheck, onChannelUncheck, CheckedIdArgs);
OSTREL_EVENT(PcBlockCategoriesEvent, PcBlockCategories, onBlockCategories, BlockListArgs);
OSTREL_EVENT(PcCategoryCheckEvent, PcCategoryCheck, onCategoryCheck, CheckedIdArgs);
OSTREL_EVENT(PcCategoryUncheckEvent, PcCategoryUncheck, onCategoryUncheck, CheckedIdArgs);

}  // namespace ostrel
