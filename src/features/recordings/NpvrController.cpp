/*
 * Turns recording commands into server requests and builds the side bars and pop-ups from which
 * the user gives them. A button raises an application event, the matching handler sends a request
 * or first asks for a name, and the reply runs through handleResponse, which reloads the
 * recordings or shows the error. One side bar is current at a time, in sideBar_; its deeper levels
 * hold the folder move, the keyword form and the channel list. Keyword and channel choices gather
 * in keywordRequest_ until the form is saved. Callbacks hold the controller weakly and do nothing
 * once it has gone.
 */
#include "features/recordings/NpvrController.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/AppController.h"
#include "data/http/ErrorHandler.h"
#include "data/http/MWHelper.h"
#include "data/providers/ChannelListProvider.h"
#include "data/providers/NpvrDataProvider.h"
#include "data/providers/ProviderMgr.h"
#include "helpers/Gettext.h"
#include "helpers/Json.h"
#include "helpers/Log.h"
#include "ui/LayoutLoader.h"
#include "widgets/Button.h"
#include "widgets/PopUpWindow.h"
#include "widgets/SidebarCheckboxFactory.h"
#include "widgets/carousels/CarouselBase.h"

namespace ostrel {
namespace {

constexpr std::string_view kSeriesNamePopUp = "SeriesName";
constexpr std::string_view kKeywordPopUp = "Keyword";
constexpr std::string_view kKeywordHint = "Keyword";
constexpr std::string_view kCheckboxLayout = "NpvrCheckbox";
constexpr std::string_view kFolderType = "npvr::folder";
constexpr std::string_view kMoveFoldersLabel = "movefolders";
// The keyword form is the second level of the folder options, the channel list the third.
constexpr std::size_t kKeywordFormLevel = 2;
constexpr std::size_t kChannelListLevel = 3;

// Id 0 stands for no particular channel, and the keyword request leaves its channel out for it.
// Other methods here take index 0 of channels() to be this entry and index 1 to be the first real
// channel.
std::vector<SharedRecord> allChannelsEntry() {
  return {makeRecord(nlohmann::json{{"id", 0}, {"name", NpvrController::kAllChannels}})};
}

// Null when no pop-up is active, and also when the active one is of another class than
// PopUpWindow.
std::shared_ptr<PopUpWindow> activePopUp() {
  return std::dynamic_pointer_cast<PopUpWindow>(AppController::popUps().activePopUpWindow());
}

// Reads the field of whichever pop-up is active now, so it has to run before HidePopUpEvent is
// raised. Without a pop-up or a field the result is an empty string.
std::string typedText() {
  const auto popUp = activePopUp();
  const auto field = popUp ? popUp->textField() : nullptr;
  return field ? field->getText() : std::string();
}

// Wraps a value in a fresh node under the given key. The delete handlers look for their ids below
// npvrData, so a bare recording {"id": 7} must travel as {"npvrData": {"id": 7}}.
TreeNodePtr holding(const char* key, const nlohmann::json& value) {
  return TreeNode::create(nullptr, nlohmann::json{{key, value}});
}

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char may give for bytes above 127.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

NpvrController::NpvrController(std::shared_ptr<NpvrDataProvider> recordings, Menu menu, Time::Now now)
    : ChannelListKeeper(OnLost::Remove, allChannelsEntry()),
      recordings_(std::move(recordings)),
      menu_(std::move(menu)),
      time_(std::move(now)) {}

// Callbacks that may outlive the controller capture this instead of a shared pointer, which would
// keep the controller alive. It needs an object already owned by a shared_ptr, so it can't be used
// in the constructor.
std::weak_ptr<NpvrController> NpvrController::weakSelf() {
  return std::static_pointer_cast<NpvrController>(shared_from_this());
}

// Registration as a listener needs shared_from_this, which is why it happens here and not in the
// constructor. Without a current ProviderMgr channelProvider_ isn't set here, but the events are
// still listened to.
void NpvrController::initialize() {
  clearKeywordRequestData();
  if (auto* providers = ProviderMgr::current()) {
    channelProvider_ = &providers->channelList();
    channelProvider_->addListener(std::dynamic_pointer_cast<ChannelListListenerInterface>(shared_from_this()));
  }
  for (const auto key :
       {EventKey::NpvrRecord, EventKey::NpvrPlayRecording, EventKey::NpvrDelete, EventKey::NpvrRecordSeries,
        EventKey::NpvrDeleteSeries, EventKey::NpvrDeleteKeyword, EventKey::NpvrCreateFolder, EventKey::NpvrUpdateFolder,
        EventKey::NpvrDeleteFolder, EventKey::NpvrRecordKeyword, EventKey::NpvrUpdateRecording}) {
    listen(key);
  }
}

// Undoes initialize for the channel provider and closes the open bar. Clearing channelProvider_
// makes a later addChannels do nothing.
void NpvrController::destroyAssets() {
  closeSideBar(sideBar_);
  lifetime_.renew();
  if (channelProvider_) channelProvider_->removeListener(this);
  channelProvider_ = nullptr;
}

// --- requests and replies ------------------------------------------------------------------------

void NpvrController::send(std::string_view label, const Url& url, std::optional<Operation> operation) {
  const auto self = weakSelf();
  // The operation is captured with the request, so each reply is judged by what was asked, even
  // when several requests are under way.
  MWHelper::send(label, url, lifetime_, [self, operation](const HttpResponse& reply) {
    if (const auto controller = self.lock()) controller->handleResponse(reply, operation);
  });
}

void NpvrController::reload() {
  if (recordings_) recordings_->getData();
}

// Common end of the requests. A status other than 200 goes to ErrorHandler and leaves the
// recordings as they were; an object with an "error" member opens a pop-up; any other object or
// array means the change was accepted and the list is fetched again. A body that is neither is
// ignored, apart from the bare "true" of a deletion.
void NpvrController::handleResponse(const HttpResponse& reply, std::optional<Operation> operation) {
  if (reply.status != 200) {
    Log::warning("NpvrController: connection error: " + std::to_string(reply.status));
    ErrorHandler::handleError(reply);
    return;
  }
  // This test must come before the parsing: "true" is valid JSON but neither an object nor an
  // array, so the check below would return without a reload.
  if (operation == NPVR_DELETE && reply.body == "true") {
    reload();
    return;
  }
  const auto body = Json::parse(reply.body);
  if (!body || !(body->is_object() || body->is_array())) return;
  // The server can report a failure with status 200, so the body has to be searched for an error
  // before it counts as success.
  if (body->is_object() && body->contains("error")) {
    handleError(Record((*body)["error"]));
    return;
  }
  reload();
}

// Shows the first entry of "messages" only. An empty list, or a first entry that isn't text, falls
// back to the general error text.
void NpvrController::handleError(const Record& error) {
  const auto messages = error.list("messages");
  const auto first = messages.size() > 0 ? (*messages.begin()).asText() : std::nullopt;
  PopUpDescription popUp;
  popUp.popUpMsg = first.value_or(gettext("otherError"));
  popUp.isCancellable = true;
  AppController::onEvent<DisplayPopUpEvent>(popUp);
}

// Cancel hides the pop-up by itself, but OK runs nothing except okCallback. The callback must
// therefore raise HidePopUpEvent when it is done, which also lets it keep the pop-up open when the
// input is refused.
std::vector<PopUpButtonSpec> NpvrController::getDefaultPopUpButtons(std::function<void()> okCallback) {
  return {{gettext("cancel"), [] { AppController::onEvent<HidePopUpEvent>({}); }},
          {gettext("ok"), std::move(okCallback)}};
}

// Shared by the series, create and rename operations. The name goes to confirm exactly as typed,
// possibly empty; callers pass it through folderNameOr. Cancel never reaches confirm.
void NpvrController::askFolderName(const std::string& text, std::function<void(const std::string& name)> confirm) {
  PopUpDescription popUp;
  popUp.popUpType = std::string(kSeriesNamePopUp);
  popUp.popUpTitle = gettext("setFolderName");
  popUp.isCancellable = false;
  // One row under the field.
  popUp.buttonsLayout = TWO_COLUMN;
  // The text is read and confirmed first and the pop-up hidden afterwards, because typedText needs
  // it to be still active.
  popUp.buttonsList = getDefaultPopUpButtons([confirm = std::move(confirm)] {
    confirm(typedText());
    AppController::onEvent<HidePopUpEvent>({});
  });
  AppController::onEvent<DisplayPopUpEvent>(popUp);
  // The field belongs to the pop-up, so it can be filled only after the display event has been
  // raised. For "News" the cursor position becomes 4 + 1 = 5; with an empty text the field is left
  // alone.
  const auto shown = activePopUp();
  const auto field = shown ? shown->textField() : nullptr;
  if (!field || text.empty()) return;
  field->setText(text);
  field->setCursorPos(static_cast<int>(text.size()) + 1);
}

std::string NpvrController::folderNameOr(const std::string& text) { return text.empty() ? gettext("folder") : text; }

// --- the operations ------------------------------------------------------------------------------

bool NpvrController::onNpvrScheduleRecording(const NpvrArgs& args) {
  // The id here is that of the programme event itself, not of a recording. Without one nothing is
  // sent.
  const auto epgId = args.dataSource ? args.dataSource->meta().id("id") : std::nullopt;
  if (epgId)
    send("schedule", Url::api("/npvr_recordings/schedule_recording").query("options[epg_id]", *epgId), NPVR_SCHEDULE);
  return false;
}

bool NpvrController::onNpvrPlayRecording(const NpvrArgs& args) {
  PlayProductArgs play;
  play.dataSource = args.dataSource;
  play.shouldSwipe = false;
  AppController::onEvent<PlayProductEvent>(play);
  return false;
}

// The id is taken from npvrData, where showRecordingSideBar puts the recording. The NPVR_DELETE
// tag is what lets handleResponse accept a bare "true" as success.
bool NpvrController::onNpvrDeleteRecording(const NpvrArgs& args) {
  const auto id = args.dataSource ? args.dataSource->meta().record("npvrData").id("id") : std::nullopt;
  if (id) send("delete", Url::api("/npvr_recordings").path(*id).path("delete_recording"), NPVR_DELETE);
  return false;
}

// Offers the programme's title as the folder name and sends nothing until OK. The lambda keeps the
// event node alive meanwhile, and its id is read only at that moment; without an id the OK just
// closes the pop-up.
bool NpvrController::onNpvrScheduleSeries(const NpvrArgs& args) {
  const auto event = args.dataSource;
  const auto title = event ? event->meta().text("title").value_or("") : std::string();
  const auto self = weakSelf();
  askFolderName(title, [self, event](const std::string& text) {
    const auto controller = self.lock();
    const auto epgId = event ? event->meta().id("id") : std::nullopt;
    if (!controller || !epgId) return;
    controller->send("series",
                     Url::api("/npvr_recordings/create_series_recording")
                         .query("epg_id", *epgId)
                         .query("folder_name", folderNameOr(text)),
                     NPVR_SCHEDULE_SERIES);
  });
  return false;
}

// What is deleted is the schedule, so the id is read one level deeper than for a single recording:
// npvrData, then npvr_schedule, then id.
bool NpvrController::onNpvrDeleteSeries(const NpvrArgs& args) {
  const auto schedule =
      args.dataSource ? args.dataSource->meta().record("npvrData").record("npvr_schedule").id("id") : std::nullopt;
  if (schedule)
    send("deleteSchedule", Url::api("/npvr_recordings/delete_schedule").query("npvr_schedule_id", *schedule),
         NPVR_DELETE_SERIES);
  return false;
}

bool NpvrController::onNpvrDeleteKeyword(const NpvrArgs& args) { return onNpvrDeleteSeries(args); }

// Only the presence of a data source matters: nothing from it is sent. Without one the pop-up
// still opens, but OK makes no request.
bool NpvrController::onNpvrCreateFolder(const NpvrArgs& args) {
  const bool given = args.dataSource != nullptr;
  const auto self = weakSelf();
  askFolderName("", [self, given](const std::string& text) {
    const auto controller = self.lock();
    if (!controller || !given) return;
    controller->send("createFolder", Url::api("/npvr_recordings/create_folder").query("name", folderNameOr(text)),
                     NPVR_CREATE_FOLDER);
  });
  return false;
}

// The pop-up starts with the current name, and the folder is captured so that its id is still at
// hand when OK is pressed.
bool NpvrController::onNpvrUpdateFolder(const NpvrArgs& args) {
  const auto folder = args.dataSource;
  const auto name = folder ? folder->meta().text("name").value_or("") : std::string();
  const auto self = weakSelf();
  askFolderName(name, [self, folder](const std::string& text) {
    const auto controller = self.lock();
    const auto folderId = folder ? folder->meta().id("id") : std::nullopt;
    if (!controller || !folderId) return;
    controller->send(
        "updateFolder",
        Url::api("/npvr_recordings/update_folder").query("name", folderNameOr(text)).query("npvr_folder_id", *folderId),
        NPVR_CREATE_FOLDER);
  });
  return false;
}

// The request sets keep_contents to 1, asking the server to keep what the folder holds. It needs
// no special reply handling, hence no operation.
bool NpvrController::onNpvrDeleteFolder(const NpvrArgs& args) {
  const auto folderId = args.dataSource ? args.dataSource->meta().id("id") : std::nullopt;
  if (folderId)
    send("deleteFolder",
         Url::api("/npvr_recordings/delete_folder").query("npvr_folder_id", *folderId).query("keep_contents", 1),
         std::nullopt);
  return false;
}

// Works from keywordRequest_ and ignores the event's arguments. Both a keyword and a channel must
// be set; the channel comes from the user's choice or from the default made in channelStopped. If
// either is missing the form stays open and only a warning is logged.
bool NpvrController::onNpvrScheduleKeyword(const NpvrArgs&) {
  const auto& request = keywordRequest_;
  if (!request.keyword || !request.channelId) {
    Log::warning("ERROR with scheduling Keyword recording");
    return false;
  }
  auto url = Url::api("/npvr_recordings/create_keyword_recording")
                 .query("keyword", *request.keyword)
                 .query("folder_name", *request.keyword);
  // Channel 0 means all channels and is expressed by leaving the parameter out. Keyword "news"
  // with channel 0 sends only keyword and folder_name, both "news"; with channel 12 it also sends
  // channel_id=12.
  if (*request.channelId != Id(0)) url.query("channel_id", *request.channelId);
  send("keyword", url, NPVR_SCHEDULE_KEYWORD);
  closeSideBar(sideBar_);
  return false;
}

// Opens the move level at once and fills it when the folder list arrives. It needs the recording's
// bar to be still visible, which is why the update button doesn't close it.
bool NpvrController::onNpvrUpdateRecording(const NpvrArgs& args) {
  if (!args.dataSource || !sideBar_ || !sideBar_->visible()) return false;
  // The move level opens once, however often the button is tapped.
  if (moveOptions_ && sideBar_->levelsCount() > 1) return false;
  moveOptions_ = makeLevel();
  if (!moveOptions_ || !sideBar_->pushSideBarLevel(moveOptions_)) return false;
  const auto recording = args.dataSource->meta().member("npvrData");
  // Copied into the callback, so the reply doesn't depend on the event's node.
  const nlohmann::json record = recording.json() ? *recording.json() : nlohmann::json::object();
  const auto self = weakSelf();
  const std::weak_ptr<SideBarWrapper> bar = sideBar_;
  MWHelper::send(kMoveFoldersLabel, Url::api("/npvr_recordings/get_folders"), lifetime_,
                 [self, bar, record](const HttpResponse& reply) {
                   const auto controller = self.lock();
                   // A reply for a bar that has since been closed or replaced must not fill the
                   // current one. If both pointers are null the comparison passes, and
                   // showMoveFolders then stops at its own check of sideBar_.
                   if (!controller || bar.lock() != controller->sideBar_ || reply.status != 200) return;
                   const auto body = Json::parse(reply.body);
                   if (body && body->is_object()) controller->showMoveFolders(Record(*body), Record(record));
                 });
  return false;
}

// A missing folder id stops the move, whereas Id(0) is a real target: it takes the recording out
// of its folder.
void NpvrController::moveRecordingToFolder(const std::optional<Id>& recordingId, const std::optional<Id>& folderId) {
  if (!recordingId || !folderId) return;
  const auto self = weakSelf();
  // The reply closes the bar that asked and leaves the list the recording was in, when the user has
  // not gone elsewhere meanwhile: the menu tells, so the list is handed over even when it has gone.
  const std::weak_ptr<SideBarWrapper> bar = sideBar_;
  const auto level = recordingLevel_;
  const auto url = Url::api("/npvr_recordings/update_recording")
                       .query("npvr_recording_id", *recordingId)
                       .query("folder_id", *folderId);
  // Sent directly instead of through send, because the reply has more to do than handleResponse.
  // Closing the bar and leaving the level follow on failure too, after the error has been passed
  // on.
  MWHelper::send("move", url, lifetime_, [self, bar, level](const HttpResponse& reply) {
    const auto controller = self.lock();
    if (!controller) return;
    controller->handleResponse(reply, std::nullopt);
    controller->closeSideBar(bar.lock());
    if (controller->menu_.leaveLevel) controller->menu_.leaveLevel(level.lock());
  });
}

// --- side bars -----------------------------------------------------------------------------------

SideBarWrapperPtr NpvrController::showSideBar(const Record& metadata) {
  // The old bar is closed before the new one opens, and the level pointers are reset because they
  // belonged to it. If opening fails, no bar is current.
  closeSideBar(sideBar_);
  moveOptions_ = keywordOptions_ = channelSet_ = nullptr;
  const auto self = weakSelf();
  const auto bar = SideBarWrapper::open(std::nullopt, metadata);
  if (!bar) return nullptr;
  const std::weak_ptr<SideBarWrapper> weakBar = bar;
  // The bar owns this hook, so capturing the bar strongly would make it keep itself alive. The
  // comparison lets a bar clear sideBar_ only while it is the current one; a late close of an old
  // bar leaves its successor in place.
  bar->onClosed = [self, weakBar] {
    const auto controller = self.lock();
    if (controller && controller->sideBar_ && controller->sideBar_ == weakBar.lock()) controller->sideBar_ = nullptr;
  };
  sideBar_ = bar;
  return bar;
}

// The parameter is taken by value on purpose: callers pass sideBar_ itself, and a reference would
// become null on the next line. The copy keeps the bar alive through close, and since sideBar_ is
// cleared first, onClosed finds nothing left to do.
void NpvrController::closeSideBar(SideBarWrapperPtr bar) {
  if (!bar) return;
  if (bar == sideBar_) sideBar_ = nullptr;
  bar->close();
}

ButtonsSetPtr NpvrController::makeLevel() {
  auto* loader = LayoutLoader::current();
  return loader ? loader->load<ButtonsSet>(std::string(SideBarWrapper::kLevelClass)) : nullptr;
}

// May return null, when there is no loader or the button can't be loaded. Callers add the result
// unchecked and erase the nulls before handing the list to the bar.
WidgetPtr NpvrController::sideBarButton(const std::string& label, std::function<void(Button&)> action,
                                        std::string_view variant) {
  auto* loader = LayoutLoader::current();
  if (!loader) return nullptr;
  auto button = loader->load<Button>("Button", variant, Record(nlohmann::json{{"labelText", label}}));
  if (button) button->onClickCallback = std::move(action);
  return button;
}

// The recording's state picks the buttons: "completed" gives play, delete and update, "failed"
// gives delete alone, and any other or missing state gives delete and update. The level is kept in
// recordingLevel_ so that a later move can leave it.
void NpvrController::showRecordingSideBar(const TreeNodePtr& recording, const std::shared_ptr<CarouselBase>& level) {
  if (!recording) return;
  const auto bar = showSideBar(Record(nlohmann::json::object()));
  if (!bar) return;
  recordingLevel_ = level;
  const auto state = recording->meta().text("npvr_state").value_or("");
  const auto self = weakSelf();
  const std::weak_ptr<SideBarWrapper> weakBar = bar;
  const nlohmann::json record = *recording->metadata;
  std::vector<WidgetPtr> buttons;
  if (state == "completed") {
    buttons.push_back(sideBarButton(gettext("playRecording"), [self, weakBar, recording](Button& button) {
      const auto controller = self.lock();
      if (!controller) return;
      controller->closeSideBar(weakBar.lock());
      AppController::onEvent<NpvrPlayRecordingEvent>({button.shared_from_this(), recording});
    }));
  }
  buttons.push_back(sideBarButton(gettext("delete"), [self, weakBar, record, level](Button& button) {
    const auto controller = self.lock();
    if (!controller) return;
    // The bar goes first, then the deletion is raised, then the menu leaves the list the recording
    // was in, without waiting for the server's reply.
    controller->closeSideBar(weakBar.lock());
    AppController::onEvent<NpvrDeleteEvent>({button.shared_from_this(), holding("npvrData", record)});
    if (const auto list = level; list && controller->menu_.leaveLevel) controller->menu_.leaveLevel(list);
  }));
  if (state != "failed") {
    // Unlike play and delete, this leaves the bar open, since onNpvrUpdateRecording pushes its
    // folder level onto it.
    buttons.push_back(sideBarButton(gettext("npvrUpdate"), [record](Button& button) {
      AppController::onEvent<NpvrUpdateRecordingEvent>({button.shared_from_this(), holding("npvrData", record)});
    }));
  }
  std::erase(buttons, nullptr);
  bar->setButtonsList(buttons);
}

void NpvrController::showMoveFolders(const Record& data, const Record& recording) {
  if (!sideBar_) return;
  const auto recordingId = recording.id("id");
  const auto self = weakSelf();
  const auto moveTo = [self, recordingId](std::optional<Id> folderId) {
    return [self, recordingId, folderId](Button&) {
      if (const auto controller = self.lock()) controller->moveRecordingToFolder(recordingId, folderId);
    };
  };
  // The first entry moves the recording out of any folder by using id 0.
  std::vector<WidgetPtr> buttons{sideBarButton(gettext("npvrFolderNone"), moveTo(Id(0)))};
  for (const auto& folder : data.list("npvr_folders")) {
    // Only folders of type "normal" are offered as targets, so those tied to a series or a keyword
    // are skipped.
    if (folder.text("npvr_folder_type") != "normal") continue;
    buttons.push_back(sideBarButton(folder.text("name").value_or(""), moveTo(folder.id("id"))));
  }
  std::erase(buttons, nullptr);
  sideBar_->setButtonsList(buttons);
}

// Opens the options of a folder. The keyword and new-folder entries are always offered; a "normal"
// folder adds rename and remove, "series" adds stopping the series, any other type adds stopping
// the keyword, and a folder without a type adds nothing.
void NpvrController::showOptions(const TreeNodePtr& folder) {
  if (!folder) return;
  // Choices left from an earlier form must go before the bar opens, or they could be saved with
  // the new one.
  clearKeywordRequestData();
  const auto bar = showSideBar(folder->meta());
  if (!bar) return;
  const auto self = weakSelf();
  const std::weak_ptr<SideBarWrapper> weakBar = bar;
  // Each of these closes the bar before its event, so that the pop-up it opens stands alone.
  const auto closingThen = [self, weakBar](std::function<void(const WidgetPtr& sender)> raise) {
    return [self, weakBar, raise = std::move(raise)](Button& button) {
      const auto controller = self.lock();
      if (!controller) return;
      controller->closeSideBar(weakBar.lock());
      raise(button.shared_from_this());
    };
  };
  std::vector<WidgetPtr> buttons;
  buttons.push_back(sideBarButton(gettext("npvrScheduleKeywordRecording"), [self](Button&) {
    const auto controller = self.lock();
    // The bar's first level counts as 1, so a second tap while the form is open finds 2 and does
    // nothing.
    if (controller && controller->sideBar_ && controller->sideBar_->levelsCount() < kKeywordFormLevel)
      controller->showKeywordOptions();
  }));
  buttons.push_back(sideBarButton(gettext("npvrCreateNewDir"), closingThen([folder](const WidgetPtr& sender) {
                                    AppController::onEvent<NpvrCreateFolderEvent>({sender, folder});
                                  })));
  const auto folderType = folder->meta().text("npvr_folder_type");
  if (folderType && *folderType != "normal") {
    const auto embedded = folder->meta().member("embedded");
    // The folder's embedded data is sent under npvrData, where onNpvrDeleteSeries looks for
    // npvr_schedule. Keyword folders raise the same event, as both kinds are ended by deleting
    // their schedule.
    const nlohmann::json schedule = embedded.json() ? *embedded.json() : nlohmann::json::object();
    buttons.push_back(
        sideBarButton(gettext(*folderType == "series" ? "npvrStopSeries" : "npvrStopKeyword"),
                      closingThen([schedule](const WidgetPtr& sender) {
                        AppController::onEvent<NpvrDeleteSeriesEvent>({sender, holding("npvrData", schedule)});
                      })));
  } else if (folderType) {
    buttons.push_back(sideBarButton(gettext("npvrRenameDirectory"), closingThen([folder](const WidgetPtr& sender) {
                                      AppController::onEvent<NpvrUpdateFolderEvent>({sender, folder});
                                    })));
    buttons.push_back(sideBarButton(gettext("npvrRemoveDirectory"), closingThen([folder](const WidgetPtr& sender) {
                                      AppController::onEvent<NpvrDeleteFolderEvent>({sender, folder});
                                    })));
  }
  std::erase(buttons, nullptr);
  bar->setButtonsList(buttons);
  // Refreshes the channels already now, so that the keyword form may find them ready; if they come
  // later, channelStopped fills the form in.
  addChannels();
}

void NpvrController::addChannels() {
  if (!channelProvider_) return;
  channelProvider_->setActiveListener(this);
  channelProvider_->refresh();
}

// Pushes the form with its channel, keyword and save entries. The level must be pushed before
// setButtonsList, and if that fails the bar keeps its folder options.
void NpvrController::showKeywordOptions() {
  if (!sideBar_) return;
  keywordOptions_ = makeLevel();
  if (!keywordOptions_ || !sideBar_->pushSideBarLevel(keywordOptions_)) return;
  auto* loader = LayoutLoader::current();
  if (!loader) return;
  const auto& list = channels();
  // Index 0 is "(all)", so at least two entries are needed for a real channel to be named.
  const auto firstChannel = list.size() > 1 ? Record(*list[1]).text("name") : std::nullopt;
  const auto twoLine = [loader](std::string_view hint, const std::string& caption) {
    // The label starts empty and the suggestion is only a hint. channelStopped relies on this: an
    // empty label tells it that no channel has been written in yet.
    auto entry = loader->load<TwoLineButton>("TwoLineButton", std::nullopt,
                                             Record(nlohmann::json{{"labelText", ""}, {"hintText", hint}}));
    if (entry) entry->setSubText(caption);
    return entry;
  };
  const auto self = weakSelf();
  auto channel = twoLine(firstChannel.value_or(std::string(kAllChannels)), gettext("npvrButtonChannel"));
  channelEntry_ = channel;
  if (channel) {
    channel->onClickCallback = [self](Button& button) {
      if (const auto controller = self.lock())
        controller->showChannelList(std::static_pointer_cast<TwoLineButton>(button.shared_from_this()));
    };
  }
  auto keyword = twoLine(kKeywordHint, gettext("npvrButtonKeyword"));
  if (keyword) {
    keyword->onClickCallback = [self](Button& button) {
      if (const auto controller = self.lock())
        controller->showKeywordPopUp(std::static_pointer_cast<TwoLineButton>(button.shared_from_this()));
    };
  }
  // The save button reads its neighbour's label through a weak pointer, so it doesn't keep that
  // entry alive after the form is gone.
  const std::weak_ptr<TwoLineButton> keywordEntry = keyword;
  auto save = sideBarButton(
      gettext("npvrButtonSave"),
      [keywordEntry](Button& button) {
        const auto entry = keywordEntry.lock();
        const auto text = entry ? entry->labelText() : std::string();
        AppController::onEvent<NpvrRecordKeywordEvent>(
            {button.shared_from_this(), TreeNode::create(nullptr, nlohmann::json{{"keyword", text}})});
      },
      kFormButton);
  std::vector<WidgetPtr> entries{channel, keyword, save};
  std::erase(entries, nullptr);
  sideBar_->setButtonsList(entries);
}

// Asks for the keyword and, on OK, stores it twice: in the form's entry for display and in
// keywordRequest_ for the request.
void NpvrController::showKeywordPopUp(const std::shared_ptr<TwoLineButton>& sender) {
  if (!sender) return;
  const auto self = weakSelf();
  const std::weak_ptr<TwoLineButton> weakSender = sender;
  PopUpDescription popUp;
  popUp.popUpType = std::string(kKeywordPopUp);
  popUp.popUpTitle = gettext("setKeyword");
  popUp.isCancellable = false;
  popUp.buttonsLayout = TWO_COLUMN;
  popUp.buttonsList = getDefaultPopUpButtons([self, weakSender] {
    const auto text = typedText();
    // The length is counted in bytes, so a letter such as "é" counts as two in UTF-8. When the
    // text is too short only the title changes, and the pop-up stays open for another try.
    if (text.size() < kMinKeywordBytes) {
      if (const auto shown = AppController::getActivePopUp()) shown->setTitle(gettext("keywordToShort"));
      return;
    }
    if (const auto entry = weakSender.lock()) entry->setText(text);
    if (const auto controller = self.lock()) controller->keywordRequest_.keyword = text;
    AppController::onEvent<HidePopUpEvent>({});
  });
  AppController::onEvent<DisplayPopUpEvent>(popUp);
}

// Pushes the channels as checkboxes on top of the form. The level check keeps repeated taps from
// stacking a second list.
void NpvrController::showChannelList(const std::shared_ptr<TwoLineButton>& sender) {
  if (!sideBar_ || sideBar_->levelsCount() >= kChannelListLevel) return;
  channelSet_ = makeLevel();
  if (!channelSet_ || !sideBar_->pushSideBarLevel(channelSet_)) return;
  const SidebarCheckboxFactory factory;
  const auto self = weakSelf();
  const std::weak_ptr<TwoLineButton> weakSender = sender;
  std::vector<WidgetPtr> boxes;
  for (const auto& channel : channels()) {
    const Record record(*channel);
    const auto id = record.id("id");
    // A channel without an id couldn't be requested, so it gets no box.
    if (!id) continue;
    const auto name = record.text("name").value_or("");
    const auto choose = [self, weakSender, id = *id, name](CheckBox& box) {
      // A tap on the ticked entry keeps it ticked: the list chooses one channel and always closes.
      box.setChecked(true);
      if (const auto entry = weakSender.lock()) entry->setText(name);
      // Closing the list destroys this box and this hook with it: nothing captured is read after.
      if (const auto controller = self.lock()) controller->setChannelIdWithChecbox(Id(id));
    };
    SidebarCheckboxItem item;
    item.layoutFile = std::string(kCheckboxLayout);
    item.name = name;
    // While no channel has been set, no box is ticked.
    item.checked = keywordRequest_.channelId == *id;
    // Both hooks are the same function, since a tap chooses the channel whether or not its box was
    // ticked before.
    item.checkFunc = choose;
    item.uncheckFunc = choose;
    if (auto box = factory.build(item)) boxes.push_back(box);
  }
  sideBar_->setButtonsList(boxes);
}

// The id is stored before the level is popped, because popping destroys the box whose hook called
// this. Only the channel list is popped: with fewer than 3 levels the form or the folder options
// stay.
void NpvrController::setChannelIdWithChecbox(const Id& id) {
  keywordRequest_.channelId = id;
  if (sideBar_ && sideBar_->levelsCount() >= kChannelListLevel) sideBar_->popSideBarLevel();
  channelSet_ = nullptr;
}

// Makes the first real channel the default once channels are there. With "(all)" and then a
// channel of id 5, channelId becomes 5. A choice already made is kept, including "(all)", whose id
// 0 still counts as set.
void NpvrController::channelStopped() {
  const auto& list = channels();
  if (keywordRequest_.channelId || list.size() < 2) return;
  const Record first(*list[1]);
  keywordRequest_.channelId = first.id("id");
  // A form opened before the list came shows "(all)" as its hint: it names the channel chosen now.
  if (const auto entry = channelEntry_.lock(); entry && !entry->destroyed() && entry->labelText().empty())
    entry->setText(first.text("name").value_or(""));
}

// --- the column ----------------------------------------------------------------------------------

std::string NpvrController::generateIconName(std::string_view type, std::optional<std::string> state) {
  // A missing state reads as "normal": a folder without one gets normal.png, while a recording in
  // state "completed" gets recording-completed.png, both under kFolderIcons.
  const auto name = state.value_or("normal");
  if (type == kFolderType) return std::string(kFolderIcons) + name + ".png";
  return std::string(kFolderIcons) + "recording-" + name + ".png";
}

std::string NpvrController::iconFor(const Record& entry) {
  const auto type = entry.text("type").value_or("");
  // A recording's state is its recording state.
  const auto state = type == kFolderType ? entry.text("state") : entry.text("npvr_state");
  return generateIconName(type, state);
}

// Takes the recording settings entry out of the last top node when no top node is a recording
// service. The service type is compared in lower case, so "NPVR" matches too, and a single match
// leaves the menu untouched.
void NpvrController::checkServicesList(std::vector<SharedRecord>& topNodes) {
  if (topNodes.empty()) return;
  for (const auto& node : topNodes) {
    if (node && lower(Record(*node).text("service_type").value_or("")) == "npvr") return;
  }
  // Edits the shared record in place, so other holders of the same node see the change.
  auto& last = topNodes.back();
  if (!last || !last->is_object()) return;
  auto& children = (*last)["children"];
  if (!children.is_array()) return;
  for (auto it = children.begin(); it != children.end(); ++it) {
    if (!it->is_object() || it->value("type", "") != "system::npvr_settings") continue;
    // Erasing invalidates the iterator, so the loop must end here; only the first match is
    // removed. A numeric totalResults is lowered with it, from 5 to 4 for instance, to agree with
    // the shorter list.
    children.erase(it);
    if (last->contains("totalResults") && (*last)["totalResults"].is_number())
      (*last)["totalResults"] = (*last)["totalResults"].get<int>() - 1;
    return;
  }
}

}  // namespace ostrel
