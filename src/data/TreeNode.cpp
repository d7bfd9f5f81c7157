#include "data/TreeNode.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "data/providers/ProviderMgr.h"

namespace ostrel {

TreeNodePtr TreeNode::create(const TreeNodePtr& parent, SharedRecord metadata) {
  auto node = TreeNodePtr(new TreeNode());
  node->parent_ = parent;
  node->metadata = metadata ? std::move(metadata) : makeRecord();
  node->adoptListedChildren();
  return node;
}

void TreeNode::adoptListedChildren() {
  if (!metadata->is_object()) return;
  const auto listed = metadata->find("children");
  if (listed == metadata->end() || !listed->is_array()) return;
  auto elements = std::move(*listed);
  metadata->erase("children");
  const auto self = shared_from_this();
  for (auto& element : elements) children.push_back(create(self, std::move(element)));
  totalResults = static_cast<int>(children.size());
}

std::string TreeNode::getId() const {
  const auto record = meta();
  const auto id = record.id("id");
  return record.text("type").value_or("") + ":" + (id ? id->str() : "");
}

std::vector<std::string> TreeNode::getPath() const {
  std::vector<std::string> path{getId()};
  for (auto node = parent(); node; node = node->parent()) path.push_back(node->getId());
  std::reverse(path.begin(), path.end());
  return path;
}

TreeNodePtr TreeNode::childAt(int position) const {
  if (position < 1 || static_cast<std::size_t>(position) > children.size()) return nullptr;
  return children[static_cast<std::size_t>(position - 1)];
}

TreeNode::Slice TreeNode::getData(std::optional<int> start, std::optional<int> length) const {
  const auto range = (start && length) ? Range{*start, *length} : cursor_;
  Slice slice{range.pos, {}};
  if (!totalResults) return slice;
  const int last = std::min(range.pos + range.length - 1, *totalResults);
  for (int position = std::max(range.pos, 1); position <= last; ++position) {
    auto child = childAt(position);
    if (!child) break;
    slice.nodes.push_back(std::move(child));
  }
  return slice;
}

std::optional<TreeNode::CursorResult> TreeNode::setCursor(int pos, int length) {
  if (pos <= 0 || length <= 0) return std::nullopt;
  if (totalResults) {
    const int total = *totalResults;
    const int newPos = pos < total ? pos : total;
    cursor_ = {newPos, pos + length - 1 > total ? total - newPos + 1 : length};
  } else {
    cursor_ = {1, length};
  }
  auto slice = getData();
  if (!slice.nodes.empty()) return CursorResult{cursor_.pos, std::move(slice.nodes)};
  // The range goes by value: its reply lands where it was asked for, wherever the cursor is by then.
  const auto asked = cursor_;
  if (auto* providers = ProviderMgr::current()) providers->getData(shared_from_this(), asked);
  return CursorResult{asked.pos, std::nullopt};
}

void TreeNode::onData(const ProviderReply& reply, int pos, int length) {
  if (pos < 0) return;
  // A listener may drop the last other owner of this node while it is told.
  const auto self = shared_from_this();
  totalResults = reply.totalResults + staticChildrenCount;
  const auto first = static_cast<std::size_t>(pos);
  if (children.size() < first + reply.children.size()) children.resize(first + reply.children.size());
  for (std::size_t i = 0; i < reply.children.size(); ++i) {
    auto& slot = children[first + i];
    if (slot) slot->destroyChildren();
    slot = create(self, reply.children[i]);
  }
  if (!reply.children.empty()) listeners_.notify(&TreeNodeListenerInterface::itemsChanged, ItemsChanged{pos, length});
  if (totalResults == 0) listeners_.notify(&TreeNodeListenerInterface::noItems);
}

void TreeNode::destroyChildren() { children.clear(); }

int TreeNode::loadedCount() const {
  int count = 0;
  for (const auto& child : children) {
    if (!child) break;
    ++count;
  }
  return count;
}

}  // namespace ostrel
