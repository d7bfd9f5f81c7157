#pragma once
// What the main menu's entries need of the screens that open from them. Those screens plug in here
// when the client starts; an operation that nobody has plugged in does nothing, and a missing
// blocking check lets everything through.

#include <functional>

#include "app/Events.h"
#include "data/TreeNode.h"
#include "helpers/Record.h"
#include "widgets/carousels/CarouselBase.h"

namespace ostrel {

struct MenuEntryHooks {
  // The live client's hooks; none outside a client.
  [[nodiscard]] static MenuEntryHooks* current();
  static void setCurrent(MenuEntryHooks* hooks);

  // Playback of a channel.
  std::function<void(const TreeNodePtr& channel)> playProduct;
  // The TV guide, on the entry's metadata (which may carry a channel view).
  std::function<void(const TreeNodePtr& entry)> openGuide;
  // The channel view of a favourite list, for its guide entry.
  std::function<nlohmann::json(const TreeNodePtr& list)> favoritesChannelView;
  // A favourite list entry was tapped; `pushSublevel` opens it once it is filled.
  std::function<void(const TreeNodePtr& list, std::function<void()> pushSublevel)> openFavoritesList;
  // The add-list entry of the favourites column, in the carousel that shows the column.
  std::function<void(const CarouselBasePtr& carousel, const TreeNodePtr& column)> addFavoritesList;
  // A long press on a favourite list (in the carousel that shows it) or a recording folder.
  std::function<void(const TreeNodePtr& entry, const CarouselBasePtr& carousel)> favoritesOptions;
  std::function<void(const TreeNodePtr& entry)> recordingOptions;
  // A recording was tapped in the list `level` of the recordings column.
  std::function<void(const TreeNodePtr& recording, const CarouselBasePtr& level)> recordingSideBar;
  // The icon of a recording folder or a recording by its type and state.
  std::function<std::string(const Record& entry)> recordingFolderIcon;
  // The VOD screen on a leaf category.
  std::function<void(const TreeNodePtr& category)> openVod;
  // Whether the category is blocked; a blocked one asks for the PIN first.
  std::function<bool(const Record& category)> categoryBlocked;
  std::function<void(std::function<void()> onSuccess)> verifyPin;
  // A parental-control entry: the event its menu-file key names.
  std::function<void(EventKey event)> parental;
  // The set-top box chooser.
  std::function<void()> chooseDevice;
  // Once the columns exist: the remote control may take the device list over.
  std::function<void()> setupRemote;
};

}  // namespace ostrel
