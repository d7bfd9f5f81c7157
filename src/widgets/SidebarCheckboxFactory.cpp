/*
 * Turns a list entry into a check box, through the current layout loader when there is one and by
 * direct creation otherwise. The tree-node overload only converts metadata into an item and hands
 * it on.
 */
#include "widgets/SidebarCheckboxFactory.h"

#include <nlohmann/json.hpp>

#include "ui/LayoutLoader.h"

namespace ostrel {

CheckBoxPtr SidebarCheckboxFactory::buildDefault(const SidebarCheckboxItem& item) const {
  const nlohmann::json options = {{"labelText", item.name}};
  auto* loader = LayoutLoader::current();
  std::optional<std::string_view> variant;
  if (item.layoutFile) variant = *item.layoutFile;
  CheckBoxPtr box = loader ? loader->load<CheckBox>("CheckBox", variant, Record(options)) : nullptr;
  // Reached without a loader and also when the load yields nothing; the box then keeps its label
  // but loses the layout variant.
  if (!box) box = Widget::create<CheckBox>(Record(options));
  if (item.checked) box->setChecked(true);
  if (item.checkFunc) box->check = item.checkFunc;
  if (item.uncheckFunc) box->uncheck = item.uncheckFunc;
  return box;
}

WidgetPtr SidebarCheckboxFactory::buildDefault(const TreeNodePtr& dataSource) const {
  if (!dataSource || !dataSource->metadata) return nullptr;
  const auto meta = dataSource->meta();
  return buildDefault(SidebarCheckboxItem{meta.text("layoutFile"), meta.text("name").value_or(""),
                                          meta.boolean("checked").value_or(false), nullptr, nullptr});
}

}  // namespace ostrel
