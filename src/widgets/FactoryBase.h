#pragma once
// Turns a content node into its widget by the node's type: the type is camel-cased
// ("services::tv::product" gives "servicesTvProduct") and looked up in the builders that a
// factory lists under those names; a type that none is listed for goes to the default builder.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "data/TreeNode.h"
#include "ui/Widget.h"

namespace ostrel {

class FactoryBase {
public:
  using Builder = std::function<WidgetPtr(const TreeNodePtr& dataSource)>;

  virtual ~FactoryBase() = default;

  // The widget for the node; null, after a console line, when its metadata names no type.
  [[nodiscard]] WidgetPtr build(const TreeNodePtr& dataSource) const;
  // For a type without a builder of its own; none here.
  [[nodiscard]] virtual WidgetPtr buildDefault(const TreeNodePtr& dataSource) const;

  [[nodiscard]] bool hasBuilder(std::string_view name) const { return builders_.contains(name); }

protected:
  FactoryBase() = default;
  // Lists a builder under a camel-cased type name.
  void addBuilder(std::string name, Builder builder);

private:
  std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace ostrel
