#pragma once
// The events that the screens raise for one another, with their arguments: the parental gate and
// its menu entries, and the play requests that all go through playback.

#include <functional>
#include <memory>
#include <optional>

#include "app/AppEvents.h"
#include "app/EventBus.h"
#include "data/DataEvents.h"
#include "data/SharedRecord.h"
#include "data/TreeNode.h"
#include "data/epg/EPGEvent.h"
#include "data/providers/DevicesInterface.h"
#include "helpers/Id.h"
#include "ui/Widget.h"

namespace ostrel {

// What a PIN opens: a channel, a category, a product or a catch-up programme, known by kind and id,
// so that unlocking channel 12 leaves category 12 and product 12 locked.
struct ParentalItem {
  enum class Kind { Channel, Category, Product, Catchup, Settings };
  Kind kind = Kind::Product;
  Id id = 0;
  // An adult product is asked for every time, however recently it was unlocked.
  bool alwaysAsk = false;

  friend bool operator==(const ParentalItem& a, const ParentalItem& b) { return a.kind == b.kind && a.id == b.id; }
};

struct VerifyPinArgs {
  std::function<void()> onSuccessCallback;
  // A menu action always asks, even for the item unlocked last.
  bool fromXmb = false;
  // What the PIN opens; none: the item that the parental checks saw last.
  std::optional<ParentalItem> item;
};

// Where a play starts: at the beginning, where the product was left, or at an offset.
struct PlayOffset {
  enum class Kind { Beginning, LastPosition, At };
  Kind kind = Kind::Beginning;
  double milliseconds = 0;

  [[nodiscard]] static PlayOffset lastPosition() { return {Kind::LastPosition, 0}; }
  [[nodiscard]] static PlayOffset at(double milliseconds) { return {Kind::At, milliseconds}; }
};

struct PlayProductArgs {
  // A node whose metadata is the product (a channel, a film, a recording).
  TreeNodePtr dataSource;
  PlayOffset offset;
  // Whether the player may offer handing the playback to the set-top box.
  bool shouldSwipe = false;
};

struct PlayProductWithIdArgs {
  Id id = 0;
  std::optional<double> offsetMs;
};

struct PlayCatchupArgs {
  // The programme of the guide whose catch-up recording plays.
  EPGEventPtr dataSource;
};

struct InitTrailerArgs {
  // The trailer button: the trailer view covers it.
  WidgetPtr sender;
  SharedRecord metadata;
};

// Hands a playback to the set-top box: the product, where to start (seconds) and whether the top
// overlay stays.
struct RemoteStartPlaybackArgs {
  SharedRecord metadata;
  std::optional<double> position;
  bool doNotPop = false;
  WidgetPtr sender;
};

// A recording operation on a programme or a recording: the button that asked, and a node whose
// metadata is the programme's record (or, to play a recording, the recording's).
struct NpvrArgs {
  WidgetPtr sender;
  TreeNodePtr dataSource;
};

OSTREL_EVENT(NpvrRecordEvent, NpvrRecord, onNpvrScheduleRecording, NpvrArgs);
OSTREL_EVENT(NpvrRecordSeriesEvent, NpvrRecordSeries, onNpvrScheduleSeries, NpvrArgs);
OSTREL_EVENT(NpvrPlayRecordingEvent, NpvrPlayRecording, onNpvrPlayRecording, NpvrArgs);
OSTREL_EVENT(NpvrDeleteEvent, NpvrDelete, onNpvrDeleteRecording, NpvrArgs);
// The operations of the recordings column: `dataSource` is a folder node, or a node whose metadata
// holds the recording (or the folder's schedule) under `npvrData`.
OSTREL_EVENT(NpvrUpdateRecordingEvent, NpvrUpdateRecording, onNpvrUpdateRecording, NpvrArgs);
OSTREL_EVENT(NpvrDeleteSeriesEvent, NpvrDeleteSeries, onNpvrDeleteSeries, NpvrArgs);
OSTREL_EVENT(NpvrDeleteKeywordEvent, NpvrDeleteKeyword, onNpvrDeleteKeyword, NpvrArgs);
OSTREL_EVENT(NpvrCreateFolderEvent, NpvrCreateFolder, onNpvrCreateFolder, NpvrArgs);
OSTREL_EVENT(NpvrUpdateFolderEvent, NpvrUpdateFolder, onNpvrUpdateFolder, NpvrArgs);
OSTREL_EVENT(NpvrDeleteFolderEvent, NpvrDeleteFolder, onNpvrDeleteFolder, NpvrArgs);
// Records by the keyword and channel that the keyword form gathered.
OSTREL_EVENT(NpvrRecordKeywordEvent, NpvrRecordKeyword, onNpvrScheduleKeyword, NpvrArgs);

// A set-top box was chosen in the chooser: the button tapped and the box it stands for; `callback`
// runs after the choice in place of the confirmation.
struct RemoteChooseDeviceArgs {
  WidgetPtr sender;
  std::optional<Device> device;
  std::function<void()> callback;
};

// A volume step of the set-top box: 1 up, -1 down.
struct RemoteVolumeArgs {
  int value = 1;
};

OSTREL_EVENT(PcVerifyPinEvent, PcVerifyPin, onVerifyPin, VerifyPinArgs);
OSTREL_EVENT(PcChangePinEvent, PcChangePin, onChangePin, MenuItemArgs);
OSTREL_EVENT(PcChangeSettingsEvent, PcChangeSettings, onChangeSettings, MenuItemArgs);
OSTREL_EVENT(PlayProductEvent, PlayProduct, onPlayProduct, PlayProductArgs);
OSTREL_EVENT(PlayProductWithIdEvent, PlayProductWithId, onPlayProductWithId, PlayProductWithIdArgs);
OSTREL_EVENT(PlayCatchupEvent, PlayCatchup, onPlayCatchup, PlayCatchupArgs);
OSTREL_EVENT(InitTrailerEvent, InitTrailer, onInitTrailer, InitTrailerArgs);
OSTREL_EVENT(RemoteStartPlaybackEvent, RemoteStartPlayback, onRemoteStartPlayback, RemoteStartPlaybackArgs);
OSTREL_EVENT(RemoteChooseDeviceEvent, RemoteChooseDevice, onChooseDevice, RemoteChooseDeviceArgs);
OSTREL_EVENT(RemotePlayEvent, RemotePlay, onRemotePlay, NoArgs);
OSTREL_EVENT(RemotePauseEvent, RemotePause, onRemotePause, NoArgs);
OSTREL_EVENT(RemoteStopEvent, RemoteStop, onRemoteStop, NoArgs);
OSTREL_EVENT(RemoteForwardEvent, RemoteForward, onRemoteForward, NoArgs);
OSTREL_EVENT(RemoteRewindEvent, RemoteRewind, onRemoteRewind, NoArgs);
OSTREL_EVENT(RemoteFollowEvent, RemoteFollow, onRemoteFollow, NoArgs);
OSTREL_EVENT(RemoteVolumeEvent, RemoteVolume, onRemoteVolume, RemoteVolumeArgs);

}  // namespace ostrel
