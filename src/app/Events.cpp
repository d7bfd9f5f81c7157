/*
 * Holds the event table as a compile-time array and answers each lookup from it. A key is found by
 * its position, which the build checks; a name or a handler is found by scanning the rows. The
 * table never changes at run time, so the functions may be called in any order. EventBus asks
 * travelsOnBus before it accepts a registration.
 */
#include "app/Events.h"

#include <array>
#include <cstddef>

namespace ostrel::Events {
namespace {

using enum EventKey;

// Most handlers are "on" and the key's words capitalised; the others are written out as they stand.
constexpr std::array kEntries{
    EventEntry{Back, "BACK", "onBack"},
    EventEntry{Click, "CLICK", "onClick"},
    EventEntry{ClickLong, "CLICK_LONG", "onLongClick"},
    EventEntry{ConaxDeviceLimitExceeded, "CONAX_DEVICE_LIMIT_EXCEEDED", "onDeviceLimitExceeded"},
    EventEntry{DisplayPopup, "DISPLAY_POPUP", "onDisplayPopUp"},
    EventEntry{ErrorBadCredentials, "ERROR_BAD_CREDENTIALS", "onBadCredentials"},
    EventEntry{ErrorGeneralError, "ERROR_GENERAL_ERROR", "onGeneralError"},
    EventEntry{FavoritesAddRemove, "FAVORITES_ADD_REMOVE", "onAddRemove"},
    EventEntry{FavoritesChannelCheck, "FAVORITES_CHANNEL_CHECK", "onFavoritesChannelCheck"},
    EventEntry{FavoritesChannelUncheck, "FAVORITES_CHANNEL_UNCHECK", "onFavoritesChannelUncheck"},
    EventEntry{FavoritesListAdd, "FAVORITES_LIST_ADD", "addList"},
    EventEntry{FavoritesListRemove, "FAVORITES_LIST_REMOVE", "onListRemove"},
    EventEntry{FavoritesListRename, "FAVORITES_LIST_RENAME", "onListRename"},
    EventEntry{GeoblockNotAllowed, "GEOBLOCK_NOT_ALLOWED", "onNotAllowed"},
    EventEntry{GeoblockNotAllowedToPlay, "GEOBLOCK_NOT_ALLOWED_TO_PLAY", "onNotAllowedToPlay"},
    EventEntry{HideKeyboard, "HIDE_KEYBOARD", "onHideKeyboard"},
    EventEntry{HidePopup, "HIDE_POPUP", "onHidePopUp"},
    EventEntry{InitTrailer, "INIT_TRAILER", "onInitTrailer"},
    EventEntry{LoadingFinished, "LOADING_FINISHED", "onLoadingFinished"},
    EventEntry{LoadingStarted, "LOADING_STARTED", "onLoadingStarted"},
    EventEntry{Logout, "LOGOUT", "onLogout"},
    EventEntry{NpvrCreateFolder, "NPVR_CREATE_FOLDER", "onNpvrCreateFolder"},
    EventEntry{NpvrDelete, "NPVR_DELETE", "onNpvrDeleteRecording"},
    EventEntry{NpvrDeleteFolder, "NPVR_DELETE_FOLDER", "onNpvrDeleteFolder"},
    EventEntry{NpvrDeleteKeyword, "NPVR_DELETE_KEYWORD", "onNpvrDeleteKeyword"},
    EventEntry{NpvrDeleteSeries, "NPVR_DELETE_SERIES", "onNpvrDeleteSeries"},
    EventEntry{NpvrPlayRecording, "NPVR_PLAY_RECORDING", "onNpvrPlayRecording"},
    EventEntry{NpvrRecord, "NPVR_RECORD", "onNpvrScheduleRecording"},
    EventEntry{NpvrRecordKeyword, "NPVR_RECORD_KEYWORD", "onNpvrScheduleKeyword"},
    EventEntry{NpvrRecordSeries, "NPVR_RECORD_SERIES", "onNpvrScheduleSeries"},
    EventEntry{NpvrShowMargins, "NPVR_SHOW_MARGINS", "onNpvrShowMargins"},
    EventEntry{NpvrUpdateFolder, "NPVR_UPDATE_FOLDER", "onNpvrUpdateFolder"},
    EventEntry{NpvrUpdateRecording, "NPVR_UPDATE_RECORDING", "onNpvrUpdateRecording"},
    EventEntry{PcBlockCategories, "PC_BLOCK_CATEGORIES", "onBlockCategories"},
    EventEntry{PcBlockChannels, "PC_BLOCK_CHANNELS", "onBlockChannels"},
    EventEntry{PcCategoryCheck, "PC_CATEGORY_CHECK", "onCategoryCheck"},
    EventEntry{PcCategoryUncheck, "PC_CATEGORY_UNCHECK", "onCategoryUncheck"},
    EventEntry{PcChangePin, "PC_CHANGE_PIN", "onChangePin"},
    EventEntry{PcChangeSettings, "PC_CHANGE_SETTINGS", "onChangeSettings"},
    EventEntry{PcChannelCheck, "PC_CHANNEL_CHECK", "onChannelCheck"},
    EventEntry{PcChannelUncheck, "PC_CHANNEL_UNCHECK", "onChannelUncheck"},
    EventEntry{PcVerifyPin, "PC_VERIFY_PIN", "onVerifyPin"},
    EventEntry{PlayCatchup, "PLAY_CATCHUP", "onPlayCatchup"},
    EventEntry{PlayProduct, "PLAY_PRODUCT", "onPlayProduct"},
    EventEntry{PlayProductWithId, "PLAY_PRODUCT_WITH_ID", "onPlayProductWithId"},
    EventEntry{RadioPlayStart, "RADIO_PLAY_START", "onRadioPlayStart"},
    EventEntry{RemoteChooseDevice, "REMOTE_CHOOSE_DEVICE", "onChooseDevice"},
    EventEntry{RemoteFollow, "REMOTE_FOLLOW", "onRemoteFollow"},
    EventEntry{RemoteForward, "REMOTE_FORWARD", "onRemoteForward"},
    EventEntry{RemotePause, "REMOTE_PAUSE", "onRemotePause"},
    EventEntry{RemotePlay, "REMOTE_PLAY", "onRemotePlay"},
    EventEntry{RemoteRewind, "REMOTE_REWIND", "onRemoteRewind"},
    EventEntry{RemoteStartPlayback, "REMOTE_START_PLAYBACK", "onRemoteStartPlayback"},
    EventEntry{RemoteStop, "REMOTE_STOP", "onRemoteStop"},
    EventEntry{RemoteVolume, "REMOTE_VOLUME", "onRemoteVolume"},
    EventEntry{ShowKeyboard, "SHOW_KEYBOARD", "onShowKeyboard"},
    EventEntry{TouchCancel, "TOUCH_CANCEL", "onTouchCancel"},
    EventEntry{TouchDown, "TOUCH_DOWN", "onTouchDown"},
    EventEntry{TouchDrag, "TOUCH_DRAG", "onTouchDrag"},
    EventEntry{TouchDragEnd, "TOUCH_DRAG_END", "onTouchDragEnd"},
    EventEntry{TouchDragStart, "TOUCH_DRAG_START", "onTouchDragStart"},
    EventEntry{TouchEnd, "TOUCH_END", "onTouchEnd"},
    EventEntry{TouchLongHold, "TOUCH_LONG_HOLD", "onTouchLongHold"},
    EventEntry{TouchMove, "TOUCH_MOVE", "onTouchMove"},
    EventEntry{TouchTap, "TOUCH_TAP", "onTouchTap"},
    EventEntry{TouchUp, "TOUCH_UP", "onTouchUp"},
    EventEntry{Update, "UPDATE", "onUpdate"},
};

// Compares each row's key with its index. With the CLICK and CLICK_LONG rows swapped, row 1 would
// carry ClickLong, whose value is 2, and the result would be false. The texts are not compared, so
// a mistyped name or handler still builds.
constexpr bool inKeyOrder() {
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    if (static_cast<std::size_t>(kEntries[i].key) != i) return false;
  }
  return true;
}
// The array takes its size from its rows, so the count is stated here. A key inserted before
// Update shifts the values after it, and the build stops until its row stands in the same place
// and 67 becomes 68.
static_assert(kEntries.size() == 67 && inKeyOrder(), "one entry per key, in the order of EventKey");

}  // namespace

// The span points at the constant table itself, so it stays valid for the whole run and copies no
// rows.
std::span<const EventEntry> all() { return kEntries; }

// Reads by position without a range check, so the key must be one of the enumerators. ClickLong
// has the value 2 and gets the third row.
const EventEntry& entry(EventKey key) { return kEntries[static_cast<std::size_t>(key)]; }

// Matches the whole name, case included: "LOGOUT" gives Logout, "logout" gives nothing. Touch
// names are found too, so the result may be a key that the bus refuses.
std::optional<EventKey> byName(std::string_view name) {
  for (const auto& e : kEntries) {
    if (e.name == name) return e.key;
  }
  return std::nullopt;
}

// The text must be the table's own, since it does not always follow from the key: "addList" gives
// FavoritesListAdd, "onFavoritesListAdd" gives nothing. No two rows share a handler, so the first
// match is the only one.
std::optional<EventKey> byHandler(std::string_view handler) {
  for (const auto& e : kEntries) {
    if (e.handler == handler) return e.key;
  }
  return std::nullopt;
}

// Decides by the prefix of the name: TOUCH_TAP gives false, UPDATE true. An event meant for the
// bus must not have a name that starts this way, or addEventListener turns its listeners away.
bool travelsOnBus(EventKey key) { return !entry(key).name.starts_with("TOUCH_"); }

}  // namespace ostrel::Events
