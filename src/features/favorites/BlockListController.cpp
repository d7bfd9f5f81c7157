/*
 * Turns PIN-protected requests into a side bar of check boxes and writes each tap into the blocked
 * ids of the user settings. The channel path refreshes the shared channel provider and builds the
 * boxes when channelStopped reports back; the category path starts one page consumer per VOD
 * service and builds boxes from the pages it hands over. Taps come back as events, which end in
 * one store function for both lists. sideBar_, channelsWanted_ and consumers_ describe the list
 * now open and are reset together, so setServices has to run before a category request for that
 * request to have services to ask.
 */
#include "features/favorites/BlockListController.h"

#include <algorithm>
#include <utility>

#include "app/AppController.h"
#include "data/providers/ChannelListProvider.h"
#include "data/providers/ProviderMgr.h"
#include "features/FeatureEvents.h"
#include "widgets/SidebarCheckboxFactory.h"

namespace ostrel {
namespace {

constexpr std::string_view kVodServiceType = "VOD";

// Returns a reference into the settings object, so store edits the list in place; the caller has
// to hold the settings pointer for as long as it uses the result.
std::vector<Id>& listOf(UserSettings& settings, bool channels) {
  return channels ? settings.blockedChannels : settings.blockedCategories;
}

}  // namespace

BlockListController::BlockListController() : ChannelListKeeper(OnLost::Remove) {}

void BlockListController::initialize() {
  listen(EventKey::PcBlockChannels);
  listen(EventKey::PcChannelCheck);
  listen(EventKey::PcChannelUncheck);
  listen(EventKey::PcBlockCategories);
  listen(EventKey::PcCategoryCheck);
  listen(EventKey::PcCategoryUncheck);
}

void BlockListController::destroyAssets() {
  // listening_ is tested before channelProvider is called, because that method registers this
  // controller when it is not yet listening, and teardown would then add a listener just to remove
  // it.
  if (auto* provider = listening_ ? channelProvider() : nullptr) provider->removeListener(this);
  listening_ = false;
  resetChannels();
  closeSideBar();
  vodServices_.clear();
}

// Registers this controller on first use rather than in initialize, so a provider manager that
// appears later is still picked up. listening_ keeps repeated calls from adding the listener
// twice. Null means there is no manager yet.
ChannelListProvider* BlockListController::channelProvider() {
  auto* providers = ProviderMgr::current();
  if (!providers) return nullptr;
  auto& provider = providers->channelList();
  if (!listening_) {
    provider.addListener(std::dynamic_pointer_cast<BlockListController>(shared_from_this()));
    listening_ = true;
  }
  return &provider;
}

// Replaces the previous services instead of adding to them. Entries that are null, have no id or
// are of another service type are dropped, and a repeated id is kept once, so openCategories
// starts a single consumer per service.
void BlockListController::setServices(const std::vector<SharedRecord>& services) {
  vodServices_.clear();
  for (const auto& service : services) {
    if (!service) continue;
    const Record record(*service);
    const auto id = record.id("id");
    if (!id || record.text("service_type") != kVodServiceType) continue;
    if (std::find(vodServices_.begin(), vodServices_.end(), *id) == vodServices_.end()) vodServices_.push_back(*id);
  }
}

// --- Opening ------------------------------------------------------------------------------------

void BlockListController::afterPin(std::function<void()> open) {
  VerifyPinArgs ask;
  ask.fromXmb = true;
  // The PIN asked for the lists opens nothing else.
  ask.item = ParentalItem{ParentalItem::Kind::Settings, 0};
  // `open` runs from the success callback, possibly long after the request returned, which is why
  // the callers capture a weak pointer and their own copy of the metadata.
  ask.onSuccessCallback = std::move(open);
  AppController::onEvent<PcVerifyPinEvent>(ask);
}

void BlockListController::openSideBar(const Record& metadata) {
  // Closing first also clears channelsWanted_ and consumers_, so callers set these after
  // openSideBar has returned.
  closeSideBar();
  const std::weak_ptr<BlockListController> self = std::static_pointer_cast<BlockListController>(shared_from_this());
  sideBar_ = SideBarWrapper::open(std::nullopt, metadata, [self] {
    const auto controller = self.lock();
    // Clears the state only once the bar is hidden. When closeSideBar has already emptied
    // sideBar_, or a newly opened bar is visible, the callback leaves everything as it is.
    if (!controller || !controller->sideBar_ || controller->sideBar_->visible()) return;
    controller->sideBar_ = nullptr;
    controller->channelsWanted_ = false;
    controller->consumers_.clear();
  });
}

void BlockListController::closeSideBar() {
  channelsWanted_ = false;
  consumers_.clear();
  // sideBar_ is emptied before close is called, so a visibility callback that fires during the
  // close finds nothing left to clear.
  if (const auto bar = std::exchange(sideBar_, nullptr)) bar->close();
}

bool BlockListController::onBlockChannels(const BlockListArgs& args) {
  const std::weak_ptr<BlockListController> self = std::static_pointer_cast<BlockListController>(shared_from_this());
  // The JSON is copied because args is a reference that need not outlive this call; a record
  // without JSON becomes an empty object.
  afterPin([self, metadata = args.metadata.json() ? *args.metadata.json() : nlohmann::json::object()] {
    if (const auto controller = self.lock()) controller->openChannels(Record(metadata));
  });
  return false;
}

void BlockListController::openChannels(const Record& metadata) {
  openSideBar(metadata);
  if (!sideBar_) return;
  // Set before refresh, so an answer that arrives during that call is already expected.
  channelsWanted_ = true;
  auto* provider = channelProvider();
  if (!provider) return;
  provider->setActiveListener(this);
  provider->refresh();
}

void BlockListController::channelStopped() {
  if (!isActive || !channelsWanted_) return;
  // One request builds the boxes once: a later refresh of the shared provider finds the flag down
  // and does not rebuild the list under the user.
  channelsWanted_ = false;
  prepareChannels();
}

void BlockListController::prepareChannels() {
  auto* provider = channelProvider();
  if (!sideBar_ || !provider) return;
  std::vector<WidgetPtr> boxes;
  for (const auto& channel : provider->channels()) {
    if (!channel) continue;
    const nlohmann::json copy = *channel;
    if (auto box = checkBox(Record(copy), List::Channels)) boxes.push_back(std::move(box));
  }
  sideBar_->setButtonsList(boxes);
}

bool BlockListController::onBlockCategories(const BlockListArgs& args) {
  const std::weak_ptr<BlockListController> self = std::static_pointer_cast<BlockListController>(shared_from_this());
  afterPin([self, metadata = args.metadata.json() ? *args.metadata.json() : nlohmann::json::object()] {
    if (const auto controller = self.lock()) controller->openCategories(Record(metadata));
  });
  return false;
}

void BlockListController::openCategories(const Record& metadata) {
  openSideBar(metadata);
  if (!sideBar_) return;
  const std::weak_ptr<BlockListController> self = std::static_pointer_cast<BlockListController>(shared_from_this());
  for (const auto& service : vodServices_) {
    auto consumer = std::make_shared<CategoryPagesConsumer>(service, [self](const ProviderReply& page) {
      if (const auto controller = self.lock()) controller->prepareCategoryItems(page);
    });
    // The consumer is kept before it starts, so a page delivered at once finds it in the list that
    // closing the bar clears.
    consumers_.push_back(consumer);
    consumer->start();
  }
}

void BlockListController::prepareCategoryItems(const ProviderReply& page) {
  // A page may arrive after the bar was closed and is then dropped.
  if (!sideBar_) return;
  std::vector<WidgetPtr> boxes;
  for (const auto& item : page.children) {
    if (!item) continue;
    if (auto box = checkBox(Record(*item), List::Categories)) boxes.push_back(std::move(box));
  }
  sideBar_->setButtonsList(boxes);
}

// Gives null for an item without an id or when there are no settings, and both callers leave such
// items out. The checked state is read from the stored list at build time.
WidgetPtr BlockListController::checkBox(const Record& item, List list) {
  const auto id = item.id("id");
  const auto settings = AppController::settings();
  if (!id || !settings) return nullptr;
  const bool channels = list == List::Channels;
  const auto& blocked = listOf(*settings, channels);
  SidebarCheckboxItem box;
  box.name = item.text("name").value_or("");
  box.checked = std::find(blocked.begin(), blocked.end(), *id) != blocked.end();
  if (channels) {
    box.checkFunc = [id = *id](CheckBox&) { AppController::onEvent<PcChannelCheckEvent>({id}); };
    box.uncheckFunc = [id = *id](CheckBox&) { AppController::onEvent<PcChannelUncheckEvent>({id}); };
  } else {
    box.checkFunc = [id = *id](CheckBox&) { AppController::onEvent<PcCategoryCheckEvent>({id}); };
    box.uncheckFunc = [id = *id](CheckBox&) { AppController::onEvent<PcCategoryUncheckEvent>({id}); };
  }
  return SidebarCheckboxFactory().build(box);
}

// --- Storing a tap ------------------------------------------------------------------------------

void BlockListController::store(List list, const Id& id, bool blocked) {
  const auto settings = AppController::settings();
  if (!settings) return;
  auto& ids = listOf(*settings, list == List::Channels);
  // Checking a listed id or unchecking an unlisted one leaves the list unchanged: blocking 7 in
  // {3, 7} keeps {3, 7}, and unblocking it gives {3}. The settings are saved in either case.
  const bool listed = std::find(ids.begin(), ids.end(), id) != ids.end();
  if (blocked && !listed) ids.push_back(id);
  if (!blocked && listed) std::erase(ids, id);
  AppController::saveSettings(settings);
}

bool BlockListController::onChannelCheck(const CheckedIdArgs& args) {
  store(List::Channels, args.id, true);
  return false;
}
bool BlockListController::onChannelUncheck(const CheckedIdArgs& args) {
  store(List::Channels, args.id, false);
  return false;
}
bool BlockListController::onCategoryCheck(const CheckedIdArgs& args) {
  store(List::Categories, args.id, true);
  return false;
}
bool BlockListController::onCategoryUncheck(const CheckedIdArgs& args) {
  store(List::Categories, args.id, false);
  return false;
}

}  // namespace ostrel
