#include "features/menu/XmbButtonFactory.h"

#include <utility>

#include "app/AppController.h"
#include "features/menu/MenuEntryHooks.h"
#include "features/menu/XmbController.h"
#include "features/menu/XmbWindow.h"
#include "features/recordings/RecordingLabels.h"
#include "helpers/Gettext.h"
#include "ui/LayoutLoader.h"
#include "widgets/carousels/CarouselBase.h"
#include "widgets/carousels/CarouselSearchButton.h"
#include "widgets/carousels/TwoLineCarouselButton.h"

namespace ostrel {
namespace {

constexpr std::string_view kIcons = "img/shared/channels_icons/";

std::string icon(std::string_view name) { return std::string(kIcons) + std::string(name) + ".png"; }

MenuEntryHooks& hooks() {
  static MenuEntryHooks none;
  auto* current = MenuEntryHooks::current();
  return current ? *current : none;
}

std::shared_ptr<XmbController> menu() { return AppController::getController<XmbController>(); }

// The carousel that shows the entry, which the entry's tap is about.
CarouselBasePtr carouselOf(const CarouselItem& item) { return item.carousel(); }

void pushSublevel(const CarouselItem& item, const TreeNodePtr& node) {
  const auto controller = menu();
  if (!controller || !controller->window()) return;
  controller->window()->pushSublevel(carouselOf(item), node);
}

bool hasChildren(const TreeNodePtr& node) {
  for (const auto& child : node->children) {
    if (child) return true;
  }
  return false;
}

// Raises the event that the menu file names by its key, with the entry's metadata.
void raiseNamed(const std::optional<std::string>& key, const Record& metadata) {
  const auto event = key ? Events::byName(*key) : std::nullopt;
  if (!event) return;
  const MenuItemArgs args{metadata};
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

CarouselButtonPtr withTap(CarouselButtonPtr button, std::function<void(CarouselItem&)> tap) {
  if (button) button->onClickCallback = std::move(tap);
  return button;
}

}  // namespace

XmbButtonFactory::XmbButtonFactory() {
  addChannelBuilders();
  addSettingsBuilders();
  addFavoritesBuilders();
  addRecordingBuilders();
  addRadioBuilders();
}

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
    button->setIcon(node->meta().text("cover_url"), icon("favorites-tv-channels-active"));
    return withTap(button, [node](CarouselItem&) {
      if (const auto& play = hooks().playProduct) play(node);
    });
  };
  addBuilder("servicesTvProduct", channel);
  // A channel of a catch-up service is a live channel too.
  addBuilder("servicesChannelProduct", channel);
  const auto guide = [](const TreeNodePtr& node, bool ofFavorites) -> WidgetPtr {
    auto button = basic(node->meta());
    if (!button) return nullptr;
    button->setIcon(icon("tv"));
    return withTap(button, [node, ofFavorites](CarouselItem&) {
      AppController::onEvent<LoadingStartedEvent>();
      if (ofFavorites && hooks().favoritesChannelView) {
        (*node->metadata)["channelView"] = hooks().favoritesChannelView(node->parent());
      }
      if (const auto& open = hooks().openGuide) {
        open(node);
      } else {
        AppController::onEvent<LoadingFinishedEvent>();
      }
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
    if (!action) return button;
    return withTap(button, [node, action](CarouselItem&) { raiseNamed(action, node->meta()); });
  });
  addBuilder("systemNpvrSettings", [](const TreeNodePtr& node) -> WidgetPtr {
    auto button = basic(node->meta());
    if (!button) return nullptr;
    button->setText(gettext(node->meta().text("name").value_or("")));
    button->setIcon(icon("settings"));
    return withTap(button, [node](CarouselItem& item) {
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
      if (const auto& choose = hooks().chooseDevice) choose();
    });
  });
  addBuilder("systemParental", [](const TreeNodePtr& node) -> WidgetPtr {
    auto button = basic(node->meta());
    if (!button) return nullptr;
    button->setIcon(icon("parental-control-generic"));
    // The menu file names the parental event by `event` or by `action`.
    const auto key = node->meta().text("event") ? node->meta().text("event") : node->meta().text("action");
    const auto event = key ? Events::byName(*key) : std::nullopt;
    if (!event) return button;
    return withTap(button, [event = *event](CarouselItem&) {
      if (const auto& parental = hooks().parental) parental(event);
    });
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
        if (!column || column->currentCarousel() != carousel) return;
        window->pushSublevel(carousel, node);
      };
      if (const auto& open = hooks().openFavoritesList) {
        open(node, std::move(push));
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
      if (const auto& add = hooks().addFavoritesList; add && carousel) add(carousel, carousel->dataSource());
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
    button->dataSource = node;
    button->setText(node->meta().text("name").value_or(""));
    button->setSubText(node->meta().text("subText").value_or(""));
    if (const auto& folderIcon = hooks().recordingFolderIcon) button->setIcon(folderIcon(node->meta()));
    return withTap(button, [](CarouselItem& item) {
      if (item.dataSource && hasChildren(item.dataSource)) pushSublevel(item, item.dataSource);
    });
  });
  addBuilder("servicesNpvrNpvrRecording", [](const TreeNodePtr& node) -> WidgetPtr {
    auto* loader = LayoutLoader::current();
    auto button = loader ? loader->load<TwoLineCarouselButton>("TwoLineCarouselButton") : nullptr;
    if (!button) return nullptr;
    button->dataSource = node;
    button->setText(RecordingLabels::title(node->meta()));
    button->setSubText(RecordingLabels::subText(node->meta()));
    if (const auto& recordingIcon = hooks().recordingFolderIcon) button->setIcon(recordingIcon(node->meta()));
    return withTap(button, [](CarouselItem& item) {
      const auto& open = hooks().recordingSideBar;
      if (open && item.dataSource) open(item.dataSource, carouselOf(item));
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
      if (const auto controller = menu()) controller->pushCategoryView(node);
    });
  });
  addBuilder("servicesInternetRadioProduct", [](const TreeNodePtr& node) -> WidgetPtr {
    (*node->metadata)["shouldExpand"] = false;
    auto button = basic(node->meta());
    if (!button) return nullptr;
    button->setIcon(icon("radio-channels-active"));
    return withTap(button, [node](CarouselItem&) { AppController::onEvent<RadioPlayStartEvent>({node}); });
  });
  addBuilder("vodSearch", [](const TreeNodePtr& node) -> WidgetPtr {
    auto* loader = LayoutLoader::current();
    auto button =
        loader ? loader->load<CarouselSearchButton>("CarouselSearchButton", kSearchVariant, node->meta()) : nullptr;
    if (button) button->setIcon(icon("search"));
    return button;
  });
}

WidgetPtr XmbButtonFactory::buildDefault(const TreeNodePtr& node) const {
  auto button = basic(node->meta());
  if (!button) return nullptr;
  button->setIcon(node->meta().text("cover_url"), icon("subicon-vod"));
  return withTap(button, [node](CarouselItem&) {
    auto action = [node] {
      AppController::onEvent<LoadingStartedEvent>();
      if (node->isLeaf().value_or(false) && hooks().openVod) {
        hooks().openVod(node);
      } else if (const auto controller = menu()) {
        controller->pushCategoryView(node);
      }
    };
    const auto& blocked = hooks().categoryBlocked;
    if (blocked && blocked(node->meta()) && hooks().verifyPin) {
      hooks().verifyPin(action);
      return;
    }
    action();
  });
}

}  // namespace ostrel
