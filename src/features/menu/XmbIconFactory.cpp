/*
 * Builds the carousel item of a service, giving each of its three states a texture name. build
 * looks the service type up in a fixed table: a match gets image paths for the current profile,
 * and any other type keeps the transparent image that basic sets first. Names are set before
 * loadTextures, which enters the current state again to fetch its image.
 */
#include "features/menu/XmbIconFactory.h"

#include <array>
#include <utility>

#include "app/AppController.h"
#include "helpers/Log.h"
#include "helpers/String.h"
#include "ui/LayoutLoader.h"

namespace ostrel {
namespace {

constexpr std::string_view kTransparent = "transparent.png";

// The icon of each kind of service, by the camel-cased service type.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kStems{{
    {"tv", "tv"},
    {"vod", "movies"},
    {"npvr", "npvr"},
    {"favorites", "favorites"},
    {"settings", "settings"},
    {"parentalControl", "parental-control"},
    {"catchupChannel", "catchup"},
    {"internetRadio", "internet-radio"},
}};

}  // namespace

// The comparison is exact, so the name must already be camel-cased, as build does before calling.
std::optional<std::string_view> XmbIconFactory::stemFor(std::string_view builder) {
  for (const auto& [name, stem] : kStems) {
    if (name == builder) return stem;
  }
  return std::nullopt;
}

std::string XmbIconFactory::iconPath(std::string_view stem, bool focused) {
  // Without a running AppController the tablet images are used: iconPath("movies", true) then
  // gives "img/tablet/services_icons/movies-focus.png".
  const auto profile = AppController::current() ? AppController::profile() : std::string("tablet");
  return "img/" + profile + "/services_icons/" + std::string(stem) + (focused ? "-focus" : "") + ".png";
}

WidgetPtr XmbIconFactory::build(const TreeNodePtr& dataSource) const {
  const auto type = dataSource && dataSource->metadata ? dataSource->meta().text("service_type") : std::nullopt;
  if (!type || type->empty()) {
    Log::error("FactoryBase: options.type is empty!");
    return nullptr;
  }
  const auto stem = stemFor(str::camelize(*type));
  // An unknown type is not an error: it gets a transparent item, whereas a missing or empty type
  // gives null.
  if (!stem) return buildDefault(dataSource);
  auto item = basic(dataSource);
  if (!item) return nullptr;
  item->setTextureName(ACTIVE_STATE, iconPath(*stem, false));
  // Only the focused state has a picture of its own; active and inactive share the plain one.
  item->setTextureName(INACTIVE_STATE, iconPath(*stem, false));
  item->setTextureName(FOCUSED_STATE, iconPath(*stem, true));
  return loadTextures(item);
}

WidgetPtr XmbIconFactory::buildDefault(const TreeNodePtr& dataSource) const { return basic(dataSource); }

CarouselItemPtr XmbIconFactory::basic(const TreeNodePtr& dataSource) {
  auto* loader = LayoutLoader::current();
  if (!loader || !dataSource) return nullptr;
  auto item = loader->load<CarouselItem>("CarouselItem", kLayoutVariant, dataSource->meta());
  if (!item) return nullptr;
  for (const int state : {ACTIVE_STATE, INACTIVE_STATE, FOCUSED_STATE}) {
    item->setTextureName(state, std::string(kTransparent));
  }
  return item;
}

CarouselItemPtr XmbIconFactory::loadTextures(const CarouselItemPtr& item) {
  // Package images load at once: entering the current state again fetches its image now, and the
  // item keeps the reference it took until it is destroyed.
  if (item) item->setState(item->state());
  return item;
}

}  // namespace ostrel
