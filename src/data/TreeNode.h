#pragma once
// One entry of the content tree (a service, a category, a product, a menu entry) with the children
// it has loaded so far. A screen moves the node's cursor over the positions it wants; when nothing is
// loaded there the node asks the provider registered for its kind, and the reply comes back through
// `onData`, which makes the child nodes and tells the listeners.
//
// Positions count from 1; the `pos` of onData and of itemsChanged is an offset. Nodes are shared:
// a parent owns its children, views that show a child hold it too, and the parent link is weak.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataConsumer.h"
#include "data/SharedRecord.h"
#include "data/TreeNodeListenerInterface.h"
#include "helpers/ListenerNotifier.h"
#include "helpers/Record.h"

namespace ostrel {

class TreeNode;
using TreeNodePtr = std::shared_ptr<TreeNode>;

class TreeNode : public DataConsumer, public std::enable_shared_from_this<TreeNode> {
public:
  static constexpr int kDefaultCursorLength = 10;

  // A slice of loaded children and the position of its first element.
  struct Slice {
    int start = 1;
    std::vector<TreeNodePtr> nodes;
  };
  // Where the cursor went, and the children loaded there; none when a provider was asked instead.
  struct CursorResult {
    int pos = 1;
    std::optional<std::vector<TreeNodePtr>> nodes;
  };

  // The record is kept, not copied. When it holds a list under "children", one child is made per
  // element and the key is removed: such a node is complete and never asks a provider.
  [[nodiscard]] static TreeNodePtr create(const TreeNodePtr& parent, SharedRecord metadata);
  [[nodiscard]] static TreeNodePtr create(const TreeNodePtr& parent, nlohmann::json metadata) {
    return create(parent, makeRecord(std::move(metadata)));
  }

  [[nodiscard]] Record meta() const { return Record(*metadata); }
  [[nodiscard]] TreeNodePtr parent() const { return parent_.lock(); }
  // The middleware's flag of a category that holds products.
  [[nodiscard]] std::optional<bool> isLeaf() const { return meta().boolean("leaf"); }
  // "type:id", for example "service:1"; a missing part is left empty.
  [[nodiscard]] std::string getId() const;
  // The ids from the root down to this node.
  [[nodiscard]] std::vector<std::string> getPath() const;

  // The loaded children of start..start+length-1 (the cursor's range when either is missing), never
  // past the total and stopping at the first position not loaded. Never fetches.
  [[nodiscard]] Slice getData(std::optional<int> start = std::nullopt, std::optional<int> length = std::nullopt) const;
  // Moves the cursor (kept within a known total) and returns what is loaded there; when nothing is,
  // asks the provider for the cursor's range. Nothing changes unless both values are above 0.
  std::optional<CursorResult> setCursor(int pos, int length);
  [[nodiscard]] Range cursor() const { return cursor_; }
  // How many children are loaded from the first on, up to the first position not loaded yet.
  [[nodiscard]] int loadedCount() const;

  void onData(const ProviderReply& reply, int pos, int length) override;
  // Empties every position; listeners and the total stay, so the next cursor move asks again.
  void destroyChildren();

  void addListener(const std::shared_ptr<TreeNodeListenerInterface>& listener) { listeners_.addListener(listener); }
  void removeListener(const TreeNodeListenerInterface* listener) { listeners_.removeListener(listener); }
  [[nodiscard]] const ListenerNotifier<TreeNodeListenerInterface>& listeners() const { return listeners_; }

  // Loaded children by offset (position 1 at 0); an empty slot is a position not loaded yet. Screens
  // that manage a list themselves (favourites, remote control) insert and remove here directly.
  std::vector<TreeNodePtr> children;

protected:
  TreeNode() = default;

private:
  [[nodiscard]] TreeNodePtr childAt(int position) const;
  void adoptListedChildren();

  std::weak_ptr<TreeNode> parent_;
  Range cursor_{1, kDefaultCursorLength};
  ListenerNotifier<TreeNodeListenerInterface> listeners_;
};

}  // namespace ostrel
