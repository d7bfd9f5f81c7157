/*
 * Opens the TV guide and tears it down again. index builds the data model once, hands it to the
 * window and connects it to the channel list; from then on a click in the grid leads to the
 * programme side bar, and the back key and updates come in through the listening started there.
 * Leaving only removes the window from the application and keeps model and window for the next
 * opening, whereas destroyAssets drops both, which index also does when a new day has begun since
 * the model was built.
 */
#include "features/guide/EPGController.h"

#include <utility>

#include "app/AppController.h"
#include "data/providers/NpvrDataProvider.h"
#include "data/providers/ProviderMgr.h"
#include "features/FeatureEvents.h"
#include "features/guide/EPGSideBarActions.h"
#include "features/guide/EPGSideBarButtonFactory.h"
#include "features/guide/GuideTime.h"
#include "helpers/Gettext.h"
#include "ui/Effects.h"

namespace ostrel {

EPGController::EPGController(Time::Now now, std::shared_ptr<NpvrDataProvider> recordings)
    : now_(std::move(now)), recordings_(std::move(recordings)) {}

// Compares whole day numbers: a guide built on day 100 is out of date on day 101, but not later on
// day 100, nor when none has been built.
bool EPGController::builtBeforeToday() const { return builtOnDay_ && *builtOnDay_ < GuideTime::dayNumber(now_()); }

void EPGController::index(std::optional<std::vector<Id>> channelView) {
  auto* providers = ProviderMgr::current();
  if (!providers) return;
  // The guide's range starts from the day it was built: a later day builds it anew.
  if (builtBeforeToday()) destroyAssets();
  auto& channels = providers->channelList();
  if (!epgManager_) {
    EPGManager::Setup setup;
    setup.now = now_;
    setup.npvr = recordings_;
    epgManager_ = EPGManager::create(std::move(setup));
    builtOnDay_ = GuideTime::dayNumber(now_());
  }
  channels.setActiveListener(epgManager_.get());
  epgManager_->setChannelView(channelView);
  if (!epgManager_->channelProvider()) epgManager_->registerProviders(channels);

  WindowContext context;
  context.window = window_;
  context.windowCls = "EPGWindow";
  const auto change = AppController::changeWindow(context);
  if (!change.shown()) return;
  window_ = std::dynamic_pointer_cast<EPGWindow>(change.window);
  if (!window_) return;
  window_->setNow(now_);
  window_->setEpgManager(epgManager_);
  if (const auto grid = window_->gridWidget()) {
    grid->eventClickCallback = [this](EPGEventCell& cell) { eventSideBar(cell); };
  }
  epgManager_->addListener(window_);
  listen(EventKey::Back);
  listen(EventKey::Update);
  epgManager_->setEpgView(window_);
  // Runs last, so that whatever the refresh reports finds the manager listening and the window
  // already attached to it.
  channels.refresh();
}

void EPGController::eventSideBar(const EPGEventCell& cell) {
  const auto data = cell.epgData();
  const std::weak_ptr<EventListener> weak = weak_from_this();
  // The bar reports its closing here; the weak pointer keeps the callback from touching a
  // controller that is already gone.
  sideBar_ = SideBarWrapper::open("EPGSideBarWrapper", Record(data), [this, weak] {
    if (weak.lock()) sideBar_ = nullptr;
  });
  if (!sideBar_ || !cell.event()) return;
  const EPGSideBarButtonFactory factory([this] {
    if (sideBar_) sideBar_->close();
  });
  std::vector<WidgetPtr> buttons;
  for (const auto& action : epgSideBarActions(data, now_())) {
    WidgetPtr button;
    if (action.type.empty()) {
      const auto event = cell.event();
      // The handler keeps its own hold on the programme, since the cell can be recycled for
      // another one while the bar is open.
      button = EPGSideBarButtonFactory::basic(gettext(action.label), [this, event] {
        if (sideBar_) sideBar_->close();
        AppController::onEvent<PlayCatchupEvent>({event});
      });
    } else {
      const nlohmann::json descriptor = {{"name", gettext(action.label)}, {"type", action.type}, {"epgData", data}};
      button = factory.build(TreeNode::create(nullptr, descriptor));
    }
    if (button) buttons.push_back(button);
  }
  sideBar_->setButtonsList(buttons);
}

bool EPGController::onBack(const SenderArgs&) {
  if (Effects::animating()) return true;
  // The programme side bar closes while it is in front; under the remote-control bar it goes with the guide.
  if (SideBarWrapper::closeInFront(sideBar_)) return true;
  leave();
  return true;
}

// The side bar is taken out of its field before it closes, so its closing callback finds nothing
// left to clear.
void EPGController::leave() {
  stopListening();
  if (const auto bar = std::exchange(sideBar_, nullptr)) bar->close();
  if (!window_) return;
  window_->clearTimePointer();
  AppController::removeWindow(window_);
}

bool EPGController::onUpdate(const UpdateArgs& args) {
  const auto details = window_ ? window_->epgDetails() : nullptr;
  if (!details || !args.dataSource || !args.dataSource->metadata) return false;
  details->replaceInfo(*args.dataSource->metadata);
  return true;
}

// Window and provider are detached while the manager still exists, and the build day is forgotten
// with it, so that the next index starts from nothing.
void EPGController::destroyAssets() {
  stopListening();
  if (sideBar_) sideBar_->close();
  sideBar_ = nullptr;
  if (epgManager_ && window_) epgManager_->removeListener(window_.get());
  if (epgManager_ && epgManager_->channelProvider()) epgManager_->unregisterProvider(*epgManager_->channelProvider());
  epgManager_ = nullptr;
  builtOnDay_.reset();
  if (window_) {
    AppController::removeWindow(window_);
    window_->destroy();
  }
  window_ = nullptr;
}

}  // namespace ostrel
