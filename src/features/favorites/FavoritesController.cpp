/*
 * Keeps the user's favorites lists in step in three places: the stored settings entry, the tree
 * node the menu shows, and the carousel item built from that node. Menu events add, rename or
 * remove a list, and the options side bar raises the same events for its buttons. Work that needs
 * channels parks a callback in channelStoppedCallback_ and refreshes the provider; channelStopped
 * then runs it, so a newer request replaces one still waiting. A filled list node holds a guide
 * entry in front of its channels, and openList relies on that extra child when it decides whether
 * to refill.
 */
#include "features/favorites/FavoritesController.h"

#include <algorithm>
#include <utility>

#include "app/AppController.h"
#include "data/providers/ChannelListProvider.h"
#include "data/providers/ProviderMgr.h"
#include "helpers/Gettext.h"
#include "ui/LayoutLoader.h"
#include "widgets/Button.h"
#include "widgets/PopUpWindow.h"
#include "widgets/SidebarCheckboxFactory.h"
#include "widgets/carousels/CarouselButton.h"

namespace ostrel {
namespace {

void hidePopUp() { AppController::onEvent<HidePopUpEvent>({}); }

// The result counts from zero and compares nodes by pointer, not by id or name. Carousel positions
// count from one, so callers add 1 before they ask for an item.
std::optional<std::size_t> positionOf(const TreeNodePtr& column, const TreeNodePtr& child) {
  if (!column) return std::nullopt;
  const auto found = std::find(column->children.begin(), column->children.end(), child);
  if (found == column->children.end()) return std::nullopt;
  return static_cast<std::size_t>(found - column->children.begin());
}

// totalResults is a separate number beside the children, so this has to follow each insertion or
// removal. The node must not be null.
void countChildren(const TreeNodePtr& node) { node->totalResults = static_cast<int>(node->children.size()); }

bool contains(const std::vector<Id>& ids, const Id& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The list node's metadata carries its channels too; the stored entry is the one that counts.
void mirrorChannels(const TreeNodePtr& list, const FavoritesListEntry& entry) {
  auto channels = nlohmann::json::array();
  for (const auto& id : entry.channels) channels.push_back(id.toJson());
  (*list->metadata)["channels"] = std::move(channels);
}

void save() { AppController::saveSettings(AppController::settings()); }

}  // namespace

FavoritesController::FavoritesController(FavoritesMenu menu)
    : ChannelListKeeper(OnLost::Remove), menu_(std::move(menu)), names_(gettext("listNo")) {}

// Has to run once a shared pointer owns the controller, since shared_from_this throws before that.
void FavoritesController::initialize() {
  if (auto* provider = channelProvider()) {
    provider->addListener(std::dynamic_pointer_cast<FavoritesController>(shared_from_this()));
  }
  listen(EventKey::FavoritesListAdd);
  listen(EventKey::FavoritesListRename);
  listen(EventKey::FavoritesListRemove);
  listen(EventKey::FavoritesAddRemove);
  listen(EventKey::FavoritesChannelCheck);
  listen(EventKey::FavoritesChannelUncheck);
}

void FavoritesController::destroyAssets() {
  if (auto* provider = channelProvider()) provider->removeListener(this);
  closeOptions();
  // Without a list here the check and uncheck handlers return early, and with the callback dropped
  // below, a late channel answer runs nothing.
  channelSetList_ = nullptr;
  channelStoppedCallback_ = nullptr;
  resetChannels();
}

ChannelListProvider* FavoritesController::channelProvider() const {
  auto* providers = ProviderMgr::current();
  return providers ? &providers->channelList() : nullptr;
}

// Finds the entry by the id in the node's metadata, and gives null when the list, its id, the
// settings or the entry is missing. The pointer leads into the favorites vector of the settings:
// adding or erasing a list can invalidate it, so it is looked up anew for each use and not kept.
FavoritesListEntry* FavoritesController::storedEntry(const TreeNodePtr& list) {
  const auto settings = AppController::settings();
  const auto id = list ? list->meta().integer("id") : std::nullopt;
  if (!settings || !id) return nullptr;
  const auto found = std::find_if(settings->favorites.begin(), settings->favorites.end(),
                                  [&](const FavoritesListEntry& entry) { return entry.id == *id; });
  return found == settings->favorites.end() ? nullptr : &*found;
}

bool FavoritesController::isGuide(const TreeNodePtr& node) { return node && node->meta().text("type") == kGuideType; }

// Builds the entry that stands in front of the channels. It carries no "id", which is what keeps
// it out of getChannelView and out of reach of removeDataSourceChild. Without a provider or
// service the parentServiceId is a JSON null.
TreeNodePtr FavoritesController::guideNode(const TreeNodePtr& list) {
  auto* providers = ProviderMgr::current();
  const auto service = providers ? providers->channelList().serviceId() : std::nullopt;
  return TreeNode::create(list, nlohmann::json{{"type", kGuideType},
                                               {"parentServiceId", service ? service->toJson() : nlohmann::json()},
                                               {"name", kGuideName},
                                               {"channelView", nlohmann::json::array()}});
}

// A child without a name contributes an empty string, while null children are left out, so
// positions in the result need not match positions in the column.
std::vector<std::string> FavoritesController::getListNames(const TreeNodePtr& column) {
  std::vector<std::string> names;
  if (!column) return names;
  for (const auto& child : column->children) {
    if (child) names.push_back(child->meta().text("name").value_or(""));
  }
  return names;
}

// --- The channel list ---------------------------------------------------------------------------

void FavoritesController::addChannels() {
  auto* provider = channelProvider();
  if (!provider) return;
  // Made the active listener before the refresh, so that the answer is delivered to this
  // controller even if it comes during the call.
  provider->setActiveListener(this);
  provider->refresh();
}

void FavoritesController::channelStopped() {
  // Each request for the channels is answered once; a later hand-over runs nothing left over.
  if (const auto pending = std::exchange(channelStoppedCallback_, nullptr)) pending();
}

// --- Adding, removing, renaming -----------------------------------------------------------------

bool FavoritesController::addList(const FavoritesListArgs& args) {
  const auto& column = args.dataSource;
  const auto settings = AppController::settings();
  if (!column || !settings) return false;
  if (column->children.size() > kMaxListCount) {
    PopUpDescription refused;
    refused.popUpTitle = gettext("listCreationError");
    refused.popUpMsg = gettext("listLimitReached", static_cast<double>(kMaxListCount));
    AppController::onEvent<DisplayPopUpEvent>(refused);
    return false;
  }
  // The new id is one above the highest stored one, or 1 when there are no lists. With ids 1 and 4
  // the value goes 1, 2, 5, so the gap left by 2 and 3 is not reused. The default name is made
  // from the same number.
  std::int64_t id = 1;
  for (const auto& entry : settings->favorites) id = std::max(id, entry.id + 1);
  FavoritesListEntry entry{id, names_.defaultName(id), {}};
  settings->favorites.push_back(entry);
  AppController::saveSettings(settings);

  // The node repeats the stored entry's id, which is the link storedEntry follows later; a node
  // without it could not be renamed or edited in the settings.
  const auto list = TreeNode::create(column, nlohmann::json{{"id", id},
                                                            {"name", entry.name},
                                                            {"service_type", FavoritesListEntry::kServiceType},
                                                            {"type", FavoritesListEntry::kType},
                                                            {"channels", nlohmann::json::array()}});
  const auto& carousel = args.sender;
  // A column whose later entries are not built yet builds the new one with them.
  const bool complete = carousel && carousel->itemsCount() == static_cast<int>(column->children.size());
  // Has to come after the comparison above. With 5 children and 5 items the column counts as
  // complete; measured after this push it would be 6 against 5, and the new entry would not get
  // its item.
  column->children.push_back(list);
  countChildren(column);
  if (!complete) return false;
  if (const auto item = menu_.buildEntry ? menu_.buildEntry(list) : nullptr) {
    item->setState(ACTIVE_STATE);
    carousel->addItem(item);
  }
  carousel->moveToItem(1);
  return false;
}

bool FavoritesController::onListRemove(const FavoritesListArgs& args) {
  const auto& list = args.dataSource;
  // Without a carousel the column is taken from the node's parent, so a list can also be removed
  // when there is no menu item to take away.
  const auto column = args.sender ? args.sender->dataSource() : (list ? list->parent() : nullptr);
  if (const auto position = positionOf(column, list)) {
    const int index = static_cast<int>(*position) + 1;
    const auto& carousel = args.sender;
    // The item is looked up while the child still has its place in the column, because `index` was
    // derived from that place.
    if (const auto item = carousel ? carousel->itemAt(index) : nullptr) carousel->removeItem(item, true);
    column->children.erase(column->children.begin() + static_cast<std::ptrdiff_t>(*position));
    countChildren(column);
    if (carousel && carousel->itemsCount() > 0) {
      // After a removal the same index belongs to the entry that moved up. When the last one went,
      // it would point past the end: index 3 with two items left becomes 2.
      carousel->moveToItem(std::min(index, carousel->itemsCount()), CarouselBase::Motion::Immediate);
    }
  }
  // The stored entry is removed by id whether or not the node was found in the column, so settings
  // and menu do not depend on each other here.
  const auto settings = AppController::settings();
  const auto id = list ? list->meta().integer("id") : std::nullopt;
  if (!settings || !id) return false;
  std::erase_if(settings->favorites, [&](const FavoritesListEntry& entry) { return entry.id == *id; });
  AppController::saveSettings(settings);
  return false;
}

bool FavoritesController::onListRename(const FavoritesListArgs& args) {
  if (!args.dataSource) return false;
  const std::weak_ptr<FavoritesController> self = std::static_pointer_cast<FavoritesController>(shared_from_this());
  // One closure serves both the OK button and the done action, so confirming in either way takes
  // the same checks. The weak pointer lets the pop-up outlive the controller.
  const auto rename = [self, args] {
    if (const auto controller = self.lock()) controller->renameList(args);
  };
  PopUpDescription dialog;
  dialog.popUpTitle = gettext("renameList");
  dialog.popUpMsg = "";
  dialog.popUpType = std::string(kRenamePopUp);
  dialog.buttonsLayout = TWO_COLUMN;
  dialog.buttonsList = {{gettext("ok"), rename}, {gettext("cancel"), hidePopUp}};
  AppController::onEvent<DisplayPopUpEvent>(dialog);
  // The pop-up is fetched right after the event, so the current name can be filled in and the done
  // action set on it. If none is active, there is nothing to prepare.
  const auto shown = AppController::getActivePopUp();
  if (!shown) return false;
  // The name is filled in when the pop-up is a PopUpWindow with a text field; other kinds still
  // get the done action.
  if (const auto* window = dynamic_cast<PopUpWindow*>(shown.get())) {
    if (const auto field = window->textField()) field->setText(args.dataSource->meta().text("name").value_or(""), true);
  }
  shown->setDoneAction(rename);
  return false;
}

void FavoritesController::renameList(const FavoritesListArgs& args) {
  const auto popUp = AppController::getActivePopUp();
  if (!popUp) return;
  const auto input = popUp->getInput();
  const std::string name = input.empty() ? std::string() : input.front();
  const auto& list = args.dataSource;
  const auto column = args.sender ? args.sender->dataSource() : list->parent();
  const auto refused = names_.check(name, list->meta().text("name").value_or(""), getListNames(column));
  // On a refusal the pop-up stays open with the error text, and neither the node nor the settings
  // have been touched, so the user can correct the name and confirm again.
  if (refused) {
    popUp->setErrorText(gettext(*refused));
    return;
  }
  if (const auto position = positionOf(column, list)) {
    const auto item = args.sender ? args.sender->itemAt(static_cast<int>(*position) + 1) : nullptr;
    // An item that is not built yet, or is no CarouselButton, is passed over; the node's metadata
    // still gets the name, so an item built later from it can show the new one.
    if (auto* button = dynamic_cast<CarouselButton*>(item.get())) button->setText(name);
    (*list->metadata)["name"] = name;
  }
  if (auto* entry = storedEntry(list)) {
    entry->name = name;
    save();
  }
  hidePopUp();
}

// --- The options side bar -----------------------------------------------------------------------

void FavoritesController::showOptions(const TreeNodePtr& list, const CarouselBasePtr& carousel) {
  auto* loader = LayoutLoader::current();
  if (!list || !loader) return;
  // Bars do not stack: the options of another list are closed before these open.
  closeOptions();
  const std::weak_ptr<FavoritesController> self = std::static_pointer_cast<FavoritesController>(shared_from_this());
  sideBar_ = SideBarWrapper::open(std::nullopt, list->meta(), [self] {
    const auto controller = self.lock();
    // Lets go of the bar once it is hidden, so that later calls do not take a dismissed bar for an
    // open one. The weak pointer keeps the bar's callback from holding the controller alive.
    if (controller && controller->sideBar_ && !controller->sideBar_->visible()) controller->sideBar_ = nullptr;
  });
  if (!sideBar_) return;
  // Copied into each button's closure, which thereby keeps the list node and the carousel alive
  // for as long as the button exists.
  const FavoritesListArgs args{carousel, list};
  std::vector<WidgetPtr> buttons;
  const auto add = [&](std::string_view key, int id, std::function<void(Button&)> tap) {
    const nlohmann::json options = {{"labelText", gettext(key)}, {"id", id}};
    const auto button = loader->load<Button>("Button", kButtonVariant, Record(options));
    if (!button) return;
    button->onClickCallback = std::move(tap);
    buttons.push_back(button);
  };
  // The event is sent first and the bar closed last, because closing may release this button
  // together with the values its closure holds.
  add("removeList", 1, [self, args](Button&) {
    AppController::onEvent<FavoritesListRemoveEvent>(args);
    if (const auto controller = self.lock()) controller->closeOptions();
  });
  add("renameList", 2, [self, args](Button&) {
    AppController::onEvent<FavoritesListRenameEvent>(args);
    if (const auto controller = self.lock()) controller->closeOptions();
  });
  // Unlike the other two, this button leaves the bar open: onAddRemove puts the channel boxes on a
  // further level of that same bar.
  add("changeChannels", 3, [args](Button&) { AppController::onEvent<FavoritesAddRemoveEvent>(args); });
  sideBar_->setButtonsList(buttons);
}

void FavoritesController::closeOptions() {
  // sideBar_ is emptied before close, so a visibility callback during the close finds no bar to
  // handle.
  if (const auto bar = std::exchange(sideBar_, nullptr)) bar->close();
}

bool FavoritesController::onAddRemove(const FavoritesListArgs& args) {
  auto* loader = LayoutLoader::current();
  // Needs the options bar at its first level. A second tap while the channel level is up finds
  // more than one level and adds nothing.
  if (!sideBar_ || sideBar_->levelsCount() > 1 || !args.dataSource || !loader) return false;
  const auto level = std::dynamic_pointer_cast<ButtonsSet>(loader->loadFromJson(SideBarWrapper::kLevelClass));
  if (!level || !sideBar_->pushSideBarLevel(level)) return false;
  channelSet_ = level;
  // Names the list that the following check and uncheck events edit, since those events carry a
  // channel id but no list.
  channelSetList_ = args.dataSource;
  const std::weak_ptr<FavoritesController> self = std::static_pointer_cast<FavoritesController>(shared_from_this());
  // Set before addChannels, so an answer given during the refresh already finds its callback.
  channelStoppedCallback_ = [self, list = args.dataSource] {
    if (const auto controller = self.lock()) controller->buildChannelBoxes(list);
  };
  addChannels();
  return false;
}

void FavoritesController::buildChannelBoxes(const TreeNodePtr& list) {
  // The boxes go on the level opened for them, while it still shows.
  const auto level = channelSet_.lock();
  // The channels may arrive after the user has closed the bar, left the level or opened another
  // list; in each case the boxes would land in the wrong place and are not built.
  if (!sideBar_ || !sideBar_->visible() || !level || channelSetList_ != list) return;
  const auto* entry = storedEntry(list);
  // A copy of the stored ids, so building the boxes does not depend on the entry staying where it
  // is. A list without an entry gets its boxes unchecked.
  const std::vector<Id> stored = entry ? entry->channels : std::vector<Id>{};
  const SidebarCheckboxFactory factory;
  std::vector<WidgetPtr> boxes;
  for (const auto& channel : channels()) {
    const auto id = Record(*channel).id("id");
    if (!id) continue;
    SidebarCheckboxItem item;
    item.layoutFile = std::string(kCheckBoxVariant);
    item.name = Record(*channel).text("name").value_or("");
    item.checked = contains(stored, *id);
    item.checkFunc = [id = *id](CheckBox&) { AppController::onEvent<FavoritesChannelCheckEvent>({id}); };
    item.uncheckFunc = [id = *id](CheckBox&) { AppController::onEvent<FavoritesChannelUncheckEvent>({id}); };
    boxes.push_back(factory.build(item));
  }
  sideBar_->setButtonsList(boxes);
}

// --- Choosing channels --------------------------------------------------------------------------

bool FavoritesController::onFavoritesChannelCheck(const CheckedIdArgs& args) {
  // Holds its own reference, so the node survives even if channelSetList_ is reset while the event
  // is handled.
  const auto list = channelSetList_;
  if (!list) return false;
  // An id that is already stored is not added again, neither to the entry nor as a child.
  if (auto* entry = storedEntry(list); entry && !contains(entry->channels, args.id)) {
    entry->channels.push_back(args.id);
    mirrorChannels(list, *entry);
    addDataSourceChild(list, args.id);
  }
  // The first channel brings the guide with it: an empty list becomes [A] and then [guide, A]. A
  // second channel finds the guide in front and gives [guide, A, B]. If the channel was not among
  // those held, the list stays empty and gets no guide.
  if (!list->children.empty() && !isGuide(list->children.front())) {
    list->children.insert(list->children.begin(), guideNode(list));
    countChildren(list);
  }
  save();
  return false;
}

bool FavoritesController::onFavoritesChannelUncheck(const CheckedIdArgs& args) {
  const auto list = channelSetList_;
  if (!list) return false;
  if (auto* entry = storedEntry(list); entry && contains(entry->channels, args.id)) {
    std::erase(entry->channels, args.id);
    mirrorChannels(list, *entry);
    removeDataSourceChild(list, args.id);
  }
  // A guide without channels is not kept: removing A from [guide, A] leaves [guide], which is then
  // emptied, so openList sees no children and can show the tooltip instead of a bare sublevel.
  if (list->children.size() == 1 && isGuide(list->children.front())) {
    list->children.clear();
    countChildren(list);
  }
  save();
  return false;
}

void FavoritesController::addDataSourceChild(const TreeNodePtr& list, const Id& channelId) {
  const auto& held = channels();
  const auto found = std::find_if(held.begin(), held.end(), [&](const SharedRecord& channel) {
    return channel && Record(*channel).id("id") == channelId;
  });
  // A stored id with no matching channel adds no child. The counts then differ, and openList
  // refills the list when it is next opened.
  if (found == held.end()) return;
  list->children.push_back(TreeNode::create(list, ChannelListProvider::extractChannelData(*found)));
  countChildren(list);
}

void FavoritesController::removeDataSourceChild(const TreeNodePtr& list, const Id& channelId) {
  // The guide has no id, and a missing id does not equal a given one, so it stays in place.
  std::erase_if(list->children, [&](const TreeNodePtr& child) { return child && child->meta().id("id") == channelId; });
  countChildren(list);
}

// --- Opening a list -----------------------------------------------------------------------------

void FavoritesController::fillDataSource(const TreeNodePtr& list, std::function<void()> done) {
  if (!list) return;
  const std::weak_ptr<FavoritesController> self = std::static_pointer_cast<FavoritesController>(shared_from_this());
  // `done` runs after the refill, or not at all when the provider is gone by then. Another channel
  // request made before the answer replaces this one.
  channelStoppedCallback_ = [self, list, done = std::move(done)] {
    const auto controller = self.lock();
    auto* provider = controller ? controller->channelProvider() : nullptr;
    if (!provider) return;
    // Looked up when the answer arrives, not when the channels were asked for, so changes made to
    // the list in the meantime are included.
    const auto* entry = storedEntry(list);
    const std::vector<Id> stored = entry ? entry->channels : std::vector<Id>{};
    list->children.clear();
    list->children.push_back(guideNode(list));
    countChildren(list);
    // Children follow the provider's channel order, not the order in which the user picked them.
    // Stored ids that the provider does not list get no child.
    for (const auto& channel : provider->channels()) {
      const auto id = channel ? Record(*channel).id("id") : std::nullopt;
      if (!id || !contains(stored, *id)) continue;
      list->children.push_back(TreeNode::create(list, ChannelListProvider::extractChannelData(channel)));
      countChildren(list);
    }
    if (done) done();
  };
  addChannels();
}

void FavoritesController::openList(const TreeNodePtr& list, const std::function<void()>& pushSublevel) {
  if (!list || optionsShowing()) return;
  const auto* entry = storedEntry(list);
  // The stored entry decides how many channels there should be; the node's own metadata stands in
  // when the list has no entry.
  const std::size_t stored = entry ? entry->channels.size() : list->meta().list("channels").size();
  const std::size_t held = list->children.size();
  // The extra 1 is the guide. Two stored channels with three children are complete and open at
  // once; two stored with none, or with a child short, are refilled first and the sublevel is
  // pushed afterwards. With nothing stored and nothing held, the tooltip is shown.
  if (stored > 0 && stored + 1 != held) {
    fillDataSource(list, pushSublevel);
    return;
  }
  if (held > 0) {
    if (pushSublevel) pushSublevel();
    return;
  }
  displayTooltip();
}

// Gives the channel ids in display order; the guide is left out because it has no id.
std::vector<Id> FavoritesController::getChannelView(const TreeNodePtr& list) {
  std::vector<Id> view;
  if (!list) return view;
  for (const auto& child : list->children) {
    if (const auto id = child ? child->meta().id("id") : std::nullopt) view.push_back(*id);
  }
  return view;
}

void FavoritesController::displayTooltip() {
  const auto settings = AppController::settings();
  if (!settings || !settings->showFavoritesTooltip) return;
  PopUpDescription tip;
  tip.popUpTitle = gettext("favoritesTooltipTitle");
  tip.popUpMsg = gettext("favoritesTooltipMsg");
  tip.onCancelCallback = [] {
    // The settings are fetched again when the tip is cancelled, so the saved object is the current
    // one and not the state from when the tip was opened. Once the flag is off, the check at the
    // top keeps the tip from coming back.
    const auto current = AppController::settings();
    if (!current) return;
    current->showFavoritesTooltip = false;
    AppController::saveSettings(current);
  };
  AppController::onEvent<DisplayPopUpEvent>(tip);
}

}  // namespace ostrel
