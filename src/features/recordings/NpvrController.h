#pragma once
// Carries out the subscriber's network-recorder operations: records a programme, a series or by
// keyword, stops a schedule, makes, renames and deletes folders, moves and deletes recordings and
// plays them. It asks for folder names and keywords in pop-ups, and every successful reply reloads
// the recordings, which refreshes the recordings column and the guide's badges.
//
// It also gives the recordings column its side bars: the recording's (play, delete, move to a
// folder) and a folder's options (the keyword form with its channel list, new folder, stop a
// schedule, rename, delete), and keeps the channel list that the keyword form offers.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/providers/ChannelListKeeper.h"
#include "features/ControllerBase.h"
#include "features/FeatureEvents.h"
#include "features/recordings/RecordingLabels.h"
#include "helpers/Id.h"
#include "helpers/Lifetime.h"
#include "helpers/Time.h"
#include "helpers/Url.h"
#include "platform/HttpClient.h"
#include "widgets/SideBarWrapper.h"
#include "widgets/TwoLineButton.h"
#include "widgets/containers/ButtonsSet.h"

namespace ostrel {

class CarouselBase;
class ChannelListProvider;
class NpvrDataProvider;

class NpvrController : public ControllerBase,
                       public ChannelListKeeper,
                       public NpvrRecordEvent::Handler,
                       public NpvrPlayRecordingEvent::Handler,
                       public NpvrDeleteEvent::Handler,
                       public NpvrRecordSeriesEvent::Handler,
                       public NpvrDeleteSeriesEvent::Handler,
                       public NpvrDeleteKeywordEvent::Handler,
                       public NpvrCreateFolderEvent::Handler,
                       public NpvrUpdateFolderEvent::Handler,
                       public NpvrDeleteFolderEvent::Handler,
                       public NpvrRecordKeywordEvent::Handler,
                       public NpvrUpdateRecordingEvent::Handler {
public:
  static constexpr std::string_view kClassName = "NpvrController";

  // The tags of the requests; only a delete reads its reply differently.
  enum Operation {
    NPVR_SCHEDULE = 1,
    NPVR_DELETE = 2,
    NPVR_SCHEDULE_SERIES = 3,
    NPVR_DELETE_SERIES = 4,
    NPVR_CREATE_FOLDER = 5,
    NPVR_DELETE_FOLDER = 6,
    NPVR_SCHEDULE_KEYWORD = 7,
  };

  // Shorter keywords are refused in the keyword pop-up.
  static constexpr std::size_t kMinKeywordBytes = 3;
  // The channel entry that stands for every channel.
  static constexpr std::string_view kAllChannels = "(all)";
  static constexpr std::string_view kFolderIcons = "img/shared/channels_icons/nPVR-";
  static constexpr std::string_view kSideBarButton = "SideBarButton";
  // The keyword form's button, as tall as the form's two-line entries.
  static constexpr std::string_view kFormButton = "SideBarFormButton";

  // What the recordings need of the main menu: leaving the list `level` for the one above, when it
  // is still the list the user is in (none: the list has gone).
  struct Menu {
    std::function<void(const std::shared_ptr<CarouselBase>& level)> leaveLevel;
  };

  // The keyword recording being prepared in the keyword form.
  struct KeywordRequest {
    std::optional<std::string> keyword;
    // 0: every channel.
    std::optional<Id> channelId;
  };

  // `now` is the wall clock, for the spans of recordings whose names lack a date.
  NpvrController(std::shared_ptr<NpvrDataProvider> recordings, Menu menu, Time::Now now);

  void initialize() override;
  void destroyAssets() override;

  // The bus. Every handler lets the event go on to further listeners.
  bool onNpvrScheduleRecording(const NpvrArgs& args) override;
  bool onNpvrPlayRecording(const NpvrArgs& args) override;
  bool onNpvrDeleteRecording(const NpvrArgs& args) override;
  bool onNpvrScheduleSeries(const NpvrArgs& args) override;
  bool onNpvrDeleteSeries(const NpvrArgs& args) override;
  bool onNpvrDeleteKeyword(const NpvrArgs& args) override;
  bool onNpvrCreateFolder(const NpvrArgs& args) override;
  bool onNpvrUpdateFolder(const NpvrArgs& args) override;
  bool onNpvrDeleteFolder(const NpvrArgs& args) override;
  bool onNpvrScheduleKeyword(const NpvrArgs& args) override;
  bool onNpvrUpdateRecording(const NpvrArgs& args) override;

  // A reply: a reload on success, the middleware's error in a pop-up, or the general error handling.
  void handleResponse(const HttpResponse& reply, std::optional<Operation> operation);
  // The pop-up of a 200 reply's error object.
  static void handleError(const Record& error);
  void moveRecordingToFolder(const std::optional<Id>& recordingId, const std::optional<Id>& folderId);
  // The "Keyword" pop-up; on a long enough keyword `sender` shows it and the request keeps it.
  void showKeywordPopUp(const std::shared_ptr<TwoLineButton>& sender);
  // Cancel and ok, in that order; cancel hides the pop-up.
  [[nodiscard]] static std::vector<PopUpButtonSpec> getDefaultPopUpButtons(std::function<void()> okCallback);
  void clearKeywordRequestData() { keywordRequest_ = {}; }

  // The recording side bar of the recording `recording`, tapped in the list `level`.
  void showRecordingSideBar(const TreeNodePtr& recording, const std::shared_ptr<CarouselBase>& level);
  // The options side bar of a folder entry (the quota and state entries included).
  void showOptions(const TreeNodePtr& folder);
  // Fills the move level with "no folder" and the plain folders of a folder list reply.
  void showMoveFolders(const Record& data, const Record& recording);
  void showKeywordOptions();
  void showChannelList(const std::shared_ptr<TwoLineButton>& sender);
  void setChannelIdWithChecbox(const Id& id);
  // Makes this the channel list's listener and asks it for the list.
  void addChannels();

  // The icon of a folder entry or a recording by its type and state.
  [[nodiscard]] static std::string generateIconName(std::string_view type, std::optional<std::string> state);
  [[nodiscard]] static std::string iconFor(const Record& entry);
  // The second line of a recording's entry: its span, or why it failed.
  [[nodiscard]] std::string subTextFor(const Record& recording) const {
    return RecordingLabels::subText(recording, time_);
  }
  // Without a recording service the recording settings entry leaves the menu.
  static void checkServicesList(std::vector<SharedRecord>& topNodes);

  // The default channel of a keyword recording is the first real channel of the list.
  void channelStopped() override;

  [[nodiscard]] const KeywordRequest& keywordRequest() const { return keywordRequest_; }
  [[nodiscard]] const SideBarWrapperPtr& sideBar() const { return sideBar_; }

private:
  void send(std::string_view label, const Url& url, std::optional<Operation> operation);
  void reload();
  // A "SeriesName" pop-up pre-filled with `text`; ok hands the text typed to `confirm`.
  void askFolderName(const std::string& title, std::function<void(const std::string& name)> confirm);
  [[nodiscard]] static std::string folderNameOr(const std::string& text);
  // Opens a side bar of the default layout and remembers it until it closes.
  SideBarWrapperPtr showSideBar(const Record& metadata);
  // Takes the bar off the screen; taken by value, as it may be the very field it clears.
  void closeSideBar(SideBarWrapperPtr bar);
  [[nodiscard]] static ButtonsSetPtr makeLevel();
  // A side-bar button of the layout variant, by default the plain one.
  [[nodiscard]] static WidgetPtr sideBarButton(const std::string& label, std::function<void(Button&)> action,
                                               std::string_view variant = kSideBarButton);
  [[nodiscard]] std::weak_ptr<NpvrController> weakSelf();

  std::shared_ptr<NpvrDataProvider> recordings_;
  Menu menu_;
  Time time_;
  ChannelListProvider* channelProvider_ = nullptr;
  KeywordRequest keywordRequest_;
  SideBarWrapperPtr sideBar_;
  // The list in which the recording of the recording side bar was tapped.
  std::weak_ptr<CarouselBase> recordingLevel_;
  ButtonsSetPtr moveOptions_;
  ButtonsSetPtr keywordOptions_;
  // The keyword form's channel entry, which names the channel the recording will be on.
  std::weak_ptr<TwoLineButton> channelEntry_;
  ButtonsSetPtr channelSet_;
  Lifetime lifetime_;
};

}  // namespace ostrel
