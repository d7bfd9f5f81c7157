/*
 * Fills a table of builders, keyed by entry type, when the factory is constructed; buildDefault
 * covers plain categories. A builder loads a button through the current layout loader, sets its
 * texts and icon, and usually attaches a tap with withTap, returning null when no button could be
 * loaded. The tap either raises an event through AppController or calls a controller. Controllers
 * and the menu window are looked up at the tap and not captured, because they may have gone or
 * been replaced since the entry was built.
 */
#include "features/menu/XmbButtonFactory.h"

#include <utility>

#include "app/AppController.h"
#include "features/FeatureEvents.h"
#include "features/favorites/BlockListController.h"
#include "features/favorites/FavoritesController.h"
#include "features/favorites/FavoritesEvents.h"
#include "features/guide/GuideFeature.h"
#include "features/menu/XmbController.h"
#include "features/menu/XmbWindow.h"
#include "features/parental/PCController.h"
#include "features/playback/remote/RCController.h"
#include "features/recordings/NpvrController.h"
#include "features/recordings/RecordingLabels.h"
#include "features/vod/VodController.h"
#include "helpers/Gettext.h"
#include "ui/LayoutLoader.h"
#include "widgets/carousels/CarouselBase.h"
#include "widgets/carousels/CarouselSearchButton.h"
#include "widgets/carousels/TwoLineCarouselButton.h"

namespace ostrel {
namespace {

constexpr std::string_view kIcons = "img/shared/channels_icons/";

// For example, icon("tv") gives "img/shared/channels_icons/tv.png".
std::string icon(std::string_view name) { return std::string(kIcons) + std::string(name) + ".png"; }

std::shared_ptr<XmbController> menu() { return AppController::getController<XmbController>(); }

// The carousel that shows the entry, which the entry's tap is about.
CarouselBasePtr carouselOf(const CarouselItem& item) { return item.carousel(); }

// Opens `node` as a sub-level from the carousel that holds `item`. When the menu controller or its
// window is gone, the tap has no effect.
void pushSublevel(const CarouselItem& item, const TreeNodePtr& node) {
  const auto controller = menu();
  if (!controller || !controller->window()) return;
  controller->window()->pushSublevel(carouselOf(item), node);
}

// The list of children can hold null slots, so its size is not enough: a node with two null
// children counts as having none.
bool hasChildren(const TreeNodePtr& node) {
  for (const auto& child : node->children) {
    if (child) return true;
  }
  return false;
}

// Keeps the order in which the favourites give the channel ids. A list without channels yields an
// empty JSON array, not null.
nlohmann::json channelViewOf(const TreeNodePtr& list) {
  auto view = nlohmann::json::array();
  for (const auto& id : FavoritesController::getChannelView(list)) view.push_back(id.toJson());
  return view;
}

// A parental-control entry raises the event that its menu-file key names, with the empty record of
// a menu entry. Each asks for the PIN, so parental control must be listening by then.
void raiseParental(EventKey event) {
  // Both lookups are made for their effect alone, which is to switch the controllers on, so the
  // results are dropped. An event other than the four below raises nothing.
  AppController::getController<PCController>();
  AppController::getController<BlockListController>();
  if (event == EventKey::PcChangePin) AppController::onEvent<PcChangePinEvent>({});
  if (event == EventKey::PcChangeSettings) AppController::onEvent<PcChangeSettingsEvent>({});
  if (event == EventKey::PcBlockChannels) AppController::onEvent<PcBlockChannelsEvent>({});
  if (event == EventKey::PcBlockCategories) AppController::onEvent<PcBlockCategoriesEvent>({});
}

bool categoryBlocked(const Record& category) {
  const auto parental = AppController::getController<PCController>();
  return parental && parental->checkCategory(category);
}

// Raises the event that the menu file names by its key, with the entry's metadata.
void raiseNamed(const std::optional<std::string>& key, const Record& metadata) {
  // An absent key and a name that Events does not know both end here, leaving the tap without
  // effect.
  const auto event = key ? Events::byName(*key) : std::nullopt;
  if (!event) return;
  const MenuItemArgs args{metadata};
  // Each event is a type of its own, so a key found at run time must be matched to its template
  // argument by hand. A new menu action needs a case here, or it falls into the default and does
  // nothing.
  switch (*event) {
    case EventKey::Logout:
      AppController::onEvent<LogoutEvent>(args);
      break;
    case EventKey::NpvrShowMargins:
      AppController::onEvent<NpvrShowMarginsEvent>(args);
      break;
    default:
      break;
  }
}

// Hands the same button back so that a builder can return the result directly. A null button
// passes through as null.
CarouselButtonPtr withTap(CarouselButtonPtr button, std::function<void(CarouselItem&)> tap) {
  if (button) button->onClickCallback = std::move(tap);
  return button;
}

}  // namespace

// The groups use distinct type keys, so the order of these calls does not matter.
XmbButtonFactory::XmbButtonFactory() {
  addChannelBuilders();
  addSettingsBuilders();
  addFavoritesBuilders();
  addRecordingBuilders();
  addRadioBuilders();
}

// The starting point for entries with the plain vertical layout; recordings and the search entry
// load other widget classes. A node without a name still gets a button, with an empty label.
CarouselButtonPtr XmbButtonFactory::basic(const Record& metadata) {
  auto* loader = LayoutLoader::current();
  if (!loader) return nullptr;
  auto button = loader->load<CarouselButton>("CarouselButton", kLayoutVariant);
  if (button) button->setText(metadata.text("name").value_or(""));
  return button;
}

void XmbButtonFactory::addChannelBuilders() {
  const auto channel = [](const TreeNodePtr& node) -> WidgetPtr {
    auto button = basic(node->meta());
    if (!button) return nullptr;
    // The channel's own picture is optional, so a packaged icon is passed along with it.
    button->setIcon(node->meta().text("cover_url"), icon("favorites-tv-channels-active"));
    return withTap(button, [node](CarouselItem&) {
      PlayProductArgs play;
      play.dataSource = node;
      AppController::onEvent<PlayProductEvent>(play);
    });
  };
  addBuilder("servicesTvProduct", channel);
  // A channel of a catch-up service is a live channel too.
  addBuilder("servicesChannelProduct", channel);
  // Shared by the two guide entries below. `ofFavorites` makes the tap add the channels of the
  // parent node, which is the favourites list, to what the guide receives.
  const auto guide = [](const TreeNodePtr& node, bool ofFavorites) -> WidgetPtr {
    auto button = basic(node->meta());
    if (!button) return nullptr;
    button->setIcon(icon("tv"));
    return withTap(button, [node, ofFavorites](CarouselItem&) {
      AppController::onEvent<LoadingStartedEvent>();
      // Worked out at the tap and not at build time, so that the guide gets the list as it is now.
      // It is written into the node's own metadata, which openGuide is given below, so this step
      // must come first; a later tap overwrites the value.
      if (ofFavorites) (*node->metadata)["channelView"] = channelViewOf(node->parent());
      // The guide's recording actions are carried out by the recordings, which must be there first.
      AppController::getController<NpvrController>();
      openGuide(node->meta());
    });
  };
  addBuilder("systemEpg", [guide](const TreeNodePtr& node) { return guide(node, false); });
  addBuilder("systemFavoritesEpg", [guide](const TreeNodePtr& node) { return guide(node, true); });
}

void XmbButtonFactory::addSettingsBuilders() {
  addBuilder("systemSettings", [](const TreeNodePtr& node) -> WidgetPtr {
    auto button = basic(node->meta());
    if (!button) return nullptr;
    button->setIcon(icon("settings"));
    const auto action = node->meta().text("action");
    // Without an action the entry is still shown, only with no tap attached. The action is read
    // once, at build time, whereas the metadata sent with the event is read at the tap.
    if (!action) return button;
    return withTap(button, [node, action](CarouselItem&) { raiseNamed(action, node->meta()); });
  });
  addBuilder("systemNpvrSettings", [](const TreeNodePtr& node) -> WidgetPtr {
    auto button = basic(node->meta());
    if (!button) return nullptr;
    button->setIcon(icon("settings"));
    return withTap(button, [node](CarouselItem& item) {
      // An action takes precedence over children: an entry that has both raises its event and
      // opens no sub-level. Unlike the plain settings entry, this one reads the action at the tap.
      if (const auto action = node->meta().text("action")) {
        raiseNamed(action, node->meta());
        return;
      }
      if (hasChildren(node)) pushSublevel(item, node);
    });
  });
  addBuilder("remoteDevices", [](const TreeNodePtr& node) -> WidgetPtr {
    auto button = basic(node->meta());
    if (!button) return nullptr;
    button->setIcon(icon("settings"));
    return withTap(button, [](CarouselItem&) {
      if (const auto remote = AppController::getController<RCController>()) remote->chooseDevice();
    });
  });
  addBuilder("systemParental", [](const TreeNodePtr& node) -> WidgetPtr {
    auto button = basic(node->meta());
    if (!button) return nullptr;
    button->setIcon(icon("parental-control-generic"));
    // The menu file names the parental event by `event` or by `action`.
    const auto key = node->meta().text("event") ? node->meta().text("event") : node->meta().text("action");
    // The name is resolved while the entry is built, so a missing or unknown one gives an entry
    // without a tap. When the metadata has both keys, `event` wins.
    const auto event = key ? Events::byName(*key) : std::nullopt;
    if (!event) return button;
    return withTap(button, [event = *event](CarouselItem&) { raiseParental(event); });
  });
}

void XmbButtonFactory::addFavoritesBuilders() {
  addBuilder("systemFavorites", [](const TreeNodePtr& node) -> WidgetPtr {
    auto button = basic(node->meta());
    if (button) button->setIcon(icon("favorites-list-number-active"));
    return button;
  });
  addBuilder("favoritesList", [](const TreeNodePtr& node) -> WidgetPtr {
    auto button = basic(node->meta());
    if (!button) return nullptr;
    button->setIcon(icon("favorites-list"));
    return withTap(button, [node](CarouselItem& item) {
      const auto carousel = carouselOf(item);
      // A list that is filled first opens only if its column is still the one in front by then.
      auto push = [carousel, node] {
        const auto controller = menu();
        const auto window = controller ? controller->window() : nullptr;
        const auto column = window ? window->activeColumn() : nullptr;
        // `carousel` is the list that was tapped. If the column in front is showing another list
        // by now, opening the sub-level would put it over the wrong one, so the push is dropped.
        if (!column || column->currentCarousel() != carousel) return;
        window->pushSublevel(carousel, node);
      };
      // The favourites controller is handed `push` to run when the list is ready, which is why
      // `push` holds its own carousel and node instead of referring to `item`. Without that
      // controller the list opens at once, provided that it has children.
      if (const auto favorites = AppController::getController<FavoritesController>()) {
        favorites->openList(node, push);
      } else if (hasChildren(node)) {
        push();
      }
    });
  });
  addBuilder("favoritesAddlist", [](const TreeNodePtr& node) -> WidgetPtr {
    auto button = basic(node->meta());
    if (!button) return nullptr;
    button->setIcon(icon("favorites-list"));
    return withTap(button, [](CarouselItem& item) {
      const auto carousel = carouselOf(item);
      // The controller is only tested, not used: asking for it switches the favourites on before
      // the event is raised. The event carries the carousel and that carousel's node, so the
      // entry's own node is not needed.
      if (carousel && AppController::getController<FavoritesController>())
        AppController::onEvent<FavoritesListAddEvent>({carousel, carousel->dataSource()});
    });
  });
}

void XmbButtonFactory::addRecordingBuilders() {
  // The recordings column replaces the nodes of its entries when it reloads, so a tap reads the
  // entry's node of the moment.
  addBuilder("npvrFolder", [](const TreeNodePtr& node) -> WidgetPtr {
    auto* loader = LayoutLoader::current();
    auto button = loader ? loader->load<TwoLineCarouselButton>("TwoLineCarouselButton") : nullptr;
    if (!button) return nullptr;
    // The tap finds its node through this field, where the plain entries capture theirs, so it has
    // to be set here.
    button->dataSource = node;
    button->setText(node->meta().text("name").value_or(""));
    button->setSubText(node->meta().text("subText").value_or(""));
    button->setIcon(NpvrController::iconFor(node->meta()));
    return withTap(button, [](CarouselItem& item) {
      // A folder that a reload has left without children opens nothing.
      if (item.dataSource && hasChildren(item.dataSource)) pushSublevel(item, item.dataSource);
    });
  });
  addBuilder("servicesNpvrNpvrRecording", [](const TreeNodePtr& node) -> WidgetPtr {
    auto* loader = LayoutLoader::current();
    auto button = loader ? loader->load<TwoLineCarouselButton>("TwoLineCarouselButton") : nullptr;
    if (!button) return nullptr;
    button->dataSource = node;
    button->setText(RecordingLabels::title(node->meta()));
    // The second line depends on the recordings controller; without one it is left as the layout
    // loaded it.
    if (const auto recordings = AppController::getController<NpvrController>())
      button->setSubText(recordings->subTextFor(node->meta()));
    button->setIcon(NpvrController::iconFor(node->meta()));
    return withTap(button, [](CarouselItem& item) {
      // Looked up again at the tap, so that the button does not keep the controller alive.
      const auto recordings = AppController::getController<NpvrController>();
      if (recordings && item.dataSource) recordings->showRecordingSideBar(item.dataSource, carouselOf(item));
    });
  });
}

void XmbButtonFactory::addRadioBuilders() {
  addBuilder("servicesInternetRadioCategory", [](const TreeNodePtr& node) -> WidgetPtr {
    auto button = basic(node->meta());
    if (!button) return nullptr;
    button->setIcon(icon("radio-channels-active"));
    return withTap(button, [node](CarouselItem&) {
      AppController::onEvent<LoadingStartedEvent>();
      // If the menu has lost its window, pushCategoryView raises the finishing event itself, which
      // ends the loading begun above.
      if (const auto controller = menu()) controller->pushCategoryView(node);
    });
  });
  addBuilder("servicesInternetRadioProduct", [](const TreeNodePtr& node) -> WidgetPtr {
    (*node->metadata)["shouldExpand"] = false;
    auto button = basic(node->meta());
    if (!button) return nullptr;
    button->setIcon(icon("radio-channels-active"));
    // The menu controller listens for this event: it starts the playback and shows the station
    // only once it plays.
    return withTap(button, [node](CarouselItem&) { AppController::onEvent<RadioPlayStartEvent>({node}); });
  });
  addBuilder("vodSearch", [](const TreeNodePtr& node) -> WidgetPtr {
    auto* loader = LayoutLoader::current();
    // The metadata goes in as load options, and neither a label nor a tap is set here, unlike the
    // entries made by basic.
    auto button =
        loader ? loader->load<CarouselSearchButton>("CarouselSearchButton", kSearchVariant, node->meta()) : nullptr;
    if (button) button->setIcon(icon("search"));
    return button;
  });
}

// Whether the category is blocked is checked at each tap, so one that was blocked after the list
// was built still asks for the PIN.
WidgetPtr XmbButtonFactory::buildDefault(const TreeNodePtr& node) const {
  auto button = basic(node->meta());
  if (!button) return nullptr;
  button->setIcon(node->meta().text("cover_url"), icon("subicon-vod"));
  return withTap(button, [node](CarouselItem&) {
    // Kept as a callable so that the same steps can run at once or wait for the PIN. The loading
    // event is part of it, so loading does not begin while the PIN is still being asked for.
    auto action = [node] {
      AppController::onEvent<LoadingStartedEvent>();
      // isLeaf may be unknown; the node is then treated as a category with levels below it.
      if (node->isLeaf().value_or(false)) {
        if (const auto vod = AppController::getController<VodController>()) vod->index(node);
      } else if (const auto controller = menu()) {
        controller->pushCategoryView(node);
      }
    };
    if (categoryBlocked(node->meta())) {
      VerifyPinArgs verify;
      verify.onSuccessCallback = std::move(action);
      // The return that follows keeps the category closed for now: from here on, only the success
      // callback may run the action.
      AppController::onEvent<PcVerifyPinEvent>(verify);
      return;
    }
    action();
  });
}

}  // namespace ostrel
