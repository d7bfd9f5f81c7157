/*
 * The builder runs with the node it was chosen for, and its result, null included, goes back to
 * the caller unchanged.
 */
#include "widgets/FactoryBase.h"

#include "helpers/Log.h"
#include "helpers/String.h"

namespace ostrel {

WidgetPtr FactoryBase::build(const TreeNodePtr& dataSource) const {
  const auto type = dataSource && dataSource->metadata ? dataSource->meta().text("type") : std::nullopt;
  if (!type || type->empty()) {
    Log::error("FactoryBase: options.type is empty!");
    return nullptr;
  }
  const auto it = builders_.find(str::camelize(*type));
  if (it == builders_.end()) return buildDefault(dataSource);
  return it->second(dataSource);
}

WidgetPtr FactoryBase::buildDefault(const TreeNodePtr&) const { return nullptr; }

// A second builder under the same name replaces the first; names must already be camel-cased, as
// build looks them up.
void FactoryBase::addBuilder(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

}  // namespace ostrel
