#pragma once
// The one table of the client's events: every key, as menu files name it, with the name of the
// handler that answers it. The TOUCH entries name the widgets' touch handlers and never travel on
// the bus; every other entry is an event of the bus.

#include <optional>
#include <span>
#include <string_view>

namespace ostrel {

enum class EventKey {
  Back,
  Click,
  ClickLong,
  ConaxDeviceLimitExceeded,
  DisplayPopup,
  ErrorBadCredentials,
  ErrorGeneralError,
  FavoritesAddRemove,
  FavoritesChannelCheck,
  FavoritesChannelUncheck,
  FavoritesListAdd,
  FavoritesListRemove,
  FavoritesListRename,
  GeoblockNotAllowed,
  GeoblockNotAllowedToPlay,
  HideKeyboard,
  HidePopup,
  InitTrailer,
  LoadingFinished,
  LoadingStarted,
  Logout,
  NpvrCreateFolder,
  NpvrDelete,
  NpvrDeleteFolder,
  NpvrDeleteKeyword,
  NpvrDeleteSeries,
  NpvrPlayRecording,
  NpvrRecord,
  NpvrRecordKeyword,
  NpvrRecordSeries,
  NpvrShowMargins,
  NpvrUpdateFolder,
  NpvrUpdateRecording,
  PcBlockCategories,
  PcBlockChannels,
  PcCategoryCheck,
  PcCategoryUncheck,
  PcChangePin,
  PcChangeSettings,
  PcChannelCheck,
  PcChannelUncheck,
  PcVerifyPin,
  PlayCatchup,
  PlayProduct,
  PlayProductWithId,
  RadioPlayStart,
  RemoteChooseDevice,
  RemoteFollow,
  RemoteForward,
  RemotePause,
  RemotePlay,
  RemoteRewind,
  RemoteStartPlayback,
  RemoteStop,
  RemoteVolume,
  ShowKeyboard,
  TouchCancel,
  TouchDown,
  TouchDrag,
  TouchDragEnd,
  TouchDragStart,
  TouchEnd,
  TouchLongHold,
  TouchMove,
  TouchTap,
  TouchUp,
  Update,
};

struct EventEntry {
  EventKey key;
  std::string_view name;     // "PLAY_PRODUCT_WITH_ID"
  std::string_view handler;  // "onPlayProductWithId"
};

namespace Events {

// All 67 entries, in the order of EventKey.
[[nodiscard]] std::span<const EventEntry> all();
[[nodiscard]] const EventEntry& entry(EventKey key);
[[nodiscard]] inline std::string_view name(EventKey key) { return entry(key).name; }
[[nodiscard]] inline std::string_view handler(EventKey key) { return entry(key).handler; }
// The event a menu file names by its key, such as "LOGOUT".
[[nodiscard]] std::optional<EventKey> byName(std::string_view name);
// The event whose handler has this name, such as "onLogout".
[[nodiscard]] std::optional<EventKey> byHandler(std::string_view handler);
// False for the touch entries, which name widget handlers.
[[nodiscard]] bool travelsOnBus(EventKey key);

}  // namespace Events
}  // namespace ostrel
