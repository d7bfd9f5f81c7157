#pragma once
// Makes every entry of the main menu's lists (service columns, sub-levels, category views) from its
// node's type, with its label, its icon and what a tap on it does. It keeps no state: a tap always
// acts on the node's current children and metadata.

#include <optional>
#include <string>
#include <string_view>

#include "helpers/Record.h"
#include "widgets/FactoryBase.h"
#include "widgets/carousels/CarouselButton.h"

namespace ostrel {

class XmbButtonFactory : public FactoryBase {
public:
  static constexpr std::string_view kLayoutVariant = "XmbVertical";
  static constexpr std::string_view kSearchVariant = "XmbSearch";

  XmbButtonFactory();

  // A category: the VOD screen for a leaf, a category view otherwise, behind the PIN when blocked.
  [[nodiscard]] WidgetPtr buildDefault(const TreeNodePtr& dataSource) const override;

  // The common entry from the "XmbVertical" layout, labelled with the metadata's name.
  [[nodiscard]] static CarouselButtonPtr basic(const Record& metadata);

private:
  void addChannelBuilders();
  void addSettingsBuilders();
  void addFavoritesBuilders();
  void addRecordingBuilders();
  void addRadioBuilders();
};

}  // namespace ostrel
