#pragma once
// Makes the icons of the main menu's service row from each service's kind: an outline image for
// the normal look and a filled one for the selected look, from the profile's icon folder. A kind
// without an icon of its own gets an empty, transparent item.

#include <optional>
#include <string>
#include <string_view>

#include "widgets/FactoryBase.h"
#include "widgets/carousels/CarouselItem.h"

namespace ostrel {

class XmbIconFactory : public FactoryBase {
public:
  static constexpr std::string_view kLayoutVariant = "ServiceItem";

  // Picks the builder by the camel-cased `service_type`; null, after a console line, without one.
  [[nodiscard]] WidgetPtr build(const TreeNodePtr& dataSource) const;
  [[nodiscard]] WidgetPtr buildDefault(const TreeNodePtr& dataSource) const override;

  // The service item with the node's metadata as options and transparent images.
  [[nodiscard]] static CarouselItemPtr basic(const TreeNodePtr& dataSource);
  // The package images of the item's active and focused looks, loaded now.
  static CarouselItemPtr loadTextures(const CarouselItemPtr& item);
  // "img/<profile>/services_icons/<stem>.png", or with "-focus" before the extension.
  [[nodiscard]] static std::string iconPath(std::string_view stem, bool focused);
  // The icon's file stem for a camel-cased service type; none for a kind without an icon.
  [[nodiscard]] static std::optional<std::string_view> stemFor(std::string_view builder);
};

}  // namespace ostrel
