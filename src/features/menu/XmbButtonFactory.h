#pragma once
// Makes every entry of the main menu's lists (service columns, sub-levels, category views) from its
// node's type, with its label, its icon and what a tap on it does. It keeps no state: a tap always
// acts on the node's current children and metadata.

#include <array>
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

  // The catalogue key of each recording failure reason, from 0.
  static constexpr std::array<std::string_view, 12> npvrFailureReasons{
      "npvrQuotaExceeded",           "npvrCustomerNotExist",          "npvrChannelNotExist",
      "npvrEpgNotRecordable",        "npvrEntitlementNotExist",       "npvrExternalFailedToRecord",
      "npvrNpvrChannelNotExist",     "npvrScheduleDeleted",           "npvrEpgDoesNotExist",
      "npvrTooLongInScheduledState", "npvrChannelEntitlementExpired", "npvrNpvrChannelEntitlementExpired"};

  XmbButtonFactory();

  // A category: the VOD screen for a leaf, a category view otherwise, behind the PIN when blocked.
  [[nodiscard]] WidgetPtr buildDefault(const TreeNodePtr& dataSource) const override;

  // The common entry from the "XmbVertical" layout, labelled with the metadata's name.
  [[nodiscard]] static CarouselButtonPtr basic(const Record& metadata);
  // The text of a failed recording's reason; none for a reason outside the list.
  [[nodiscard]] static std::optional<std::string> getSubTextForFailed(const Record& recording);
  // The second line of a recording: its failure, or its span as "YYYY/MM/DD hh:mm - YYYY/MM/DD hh:mm".
  [[nodiscard]] static std::string recordingSubText(const Record& recording);

private:
  void addChannelBuilders();
  void addSettingsBuilders();
  void addFavoritesBuilders();
  void addRecordingBuilders();
  void addRadioBuilders();
};

}  // namespace ostrel
