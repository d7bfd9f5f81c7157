#pragma once
// What a content node tells the views that show it: which positions were (re)loaded, and that it has
// no children at all. Both do nothing by default, so a view overrides only what it needs.

namespace ostrel {

struct ItemsChanged {
  int pos = 0;  // an offset: the first changed position is pos + 1
  int length = 0;
};

class TreeNodeListenerInterface {
public:
  virtual ~TreeNodeListenerInterface() = default;
  virtual void itemsChanged(const ItemsChanged& /*change*/) {}
  virtual void noItems() {}
};

}  // namespace ostrel
