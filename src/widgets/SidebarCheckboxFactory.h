#pragma once
// Builds the check boxes that fill side-bar lists (channels to mark as favourite or to block,
// categories to block, the channel of a keyword recording): every item the same way, whatever its
// type.

#include <optional>
#include <string>

#include "widgets/CheckBox.h"
#include "widgets/FactoryBase.h"

namespace ostrel {

// One entry of such a list.
struct SidebarCheckboxItem {
  std::optional<std::string> layoutFile;  // the check box's layout variant: "Favorites", "NpvrCheckbox"
  std::string name;                       // the label
  bool checked = false;
  CheckBox::Hook checkFunc;
  CheckBox::Hook uncheckFunc;
};

class SidebarCheckboxFactory : public FactoryBase {
public:
  [[nodiscard]] CheckBoxPtr build(const SidebarCheckboxItem& item) const { return buildDefault(item); }
  // Setting the box checked tells nobody; the hooks answer the user's taps.
  [[nodiscard]] CheckBoxPtr buildDefault(const SidebarCheckboxItem& item) const;
  // A node is built from its metadata's `layoutFile`, `name` and `checked`, without hooks.
  [[nodiscard]] WidgetPtr buildDefault(const TreeNodePtr& dataSource) const override;
};

}  // namespace ostrel
