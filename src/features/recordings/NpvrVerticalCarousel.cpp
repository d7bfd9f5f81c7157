/*
 * Keeps a list of recordings in step with data whose nodes are replaced on reload. The list
 * listens to the recordings provider from initialize to destroy. When the data changes, a folder's
 * list looks for its folder's new node beside the old one, follows it and passes the range it
 * shows to itemsChanged. That method appends a new page or rewrites the entries in place, trims
 * what is left over and restores the selection.
 */
#include "features/recordings/NpvrVerticalCarousel.h"

#include <algorithm>

#include "app/AppController.h"
#include "data/providers/NpvrDataProvider.h"
#include "data/providers/ProviderMgr.h"
#include "features/recordings/NpvrController.h"
#include "features/recordings/RecordingLabels.h"
#include "widgets/carousels/TwoLineCarouselButton.h"

namespace ostrel {
namespace {

constexpr std::string_view kFolderType = "npvr::folder";

// Null without a provider manager, or when the provider under the key is of another type; the list
// then goes without reload notices.
NpvrDataProvider* recordingsProvider() {
  auto* providers = ProviderMgr::current();
  return providers ? dynamic_cast<NpvrDataProvider*>(providers->getDataProviderForType(NpvrDataProvider::kRegistryKey))
                   : nullptr;
}

// The same folder entry: a folder by its id, a state entry by its state.
bool sameFolder(const Record& a, const Record& b) {
  if (a.text("type") != kFolderType || b.text("type") != kFolderType) return false;
  // With an id on the first entry only the id counts: 7 matches 7, but not an entry that has none.
  // Two entries without ids are compared by state.
  if (const auto id = a.id("id")) return b.id("id") == id;
  return !b.id("id") && a.text("state") == b.text("state");
}

}  // namespace

void NpvrVerticalCarousel::initialize(const Record& options) {
  VerticalCarousel::initialize(options);
  if (auto* provider = recordingsProvider())
    provider->addListener(std::dynamic_pointer_cast<NpvrDataListenerInterface>(shared_from_this()));
}

void NpvrVerticalCarousel::destroy() {
  if (destroyed()) return;
  if (auto* provider = recordingsProvider()) provider->removeListener(this);
  VerticalCarousel::destroy();
}

void NpvrVerticalCarousel::itemsChanged(const ItemsChanged& change) {
  const auto& node = dataSource();
  if (!node) return;
  const auto keep = shared_from_this();
  const int selected = selectedItemIndex;
  const bool wasEmpty = itemsCount() == 0;
  // The change counts from 0 and getData from 1, so {0, 10} asks for entries 1 to 10.
  const auto slice = node->getData(change.pos + 1, change.length);
  // With 10 entries shown, a slice from 11 is a new page and is appended, while one from 1 updates
  // what is there.
  if (slice.start > itemsCount()) {
    addItems(slice.start, slice.nodes);
  } else {
    for (std::size_t offset = 0; offset < slice.nodes.size(); ++offset) {
      const auto& result = slice.nodes[offset];
      if (!result) continue;
      const int index = slice.start + static_cast<int>(offset);
      auto item = itemAt(index);
      // An update may run past the end: a slice of 12 over 10 entries refreshes ten and has the
      // delegate build 11 and 12.
      if (!item) {
        const auto delegate = getDelegate();
        item = delegate ? delegate->getItemForIndex(*this, index) : nullptr;
        if (!item) continue;
        addItem(item);
      }
      refreshItem(*item, result);
    }
  }
  // Without a known total the present count stands and nothing goes. With 12 entries and a total
  // of 9, entries 12, 11 and 10 go, from the end.
  const int total = node->totalResults.value_or(itemsCount());
  while (itemsCount() > total && itemsCount() > 0) removeItem(itemAt(itemsCount()));
  // A first fill selects as every list does; a reload keeps what the user had selected.
  if (!wasEmpty && itemsCount() > 0) moveToItem(std::clamp(selected, 1, itemsCount()), Motion::Immediate);
}

void NpvrVerticalCarousel::refreshItem(CarouselItem& item, const TreeNodePtr& node) const {
  const auto meta = node->meta();
  const bool folder = meta.text("type") == kFolderType;
  item.dataSource = node;
  if (auto* button = dynamic_cast<CarouselButton*>(&item))
    button->setText(folder ? meta.text("name").value_or("") : RecordingLabels::title(meta));
  if (auto* twoLine = dynamic_cast<TwoLineCarouselButton*>(&item)) {
    // Only a recording needs the controller, whose clock fills in missing dates; otherwise the
    // record's own second line is used.
    const auto recordings = folder ? nullptr : AppController::getController<NpvrController>();
    twoLine->setSubText(recordings ? recordings->subTextFor(meta) : meta.text("subText").value_or(""));
    twoLine->updateIcon(NpvrController::iconFor(meta), std::string(kFallbackIcon));
  }
  item.setState(state());
}

TreeNodePtr NpvrVerticalCarousel::reloadedFolder() const {
  const auto& node = dataSource();
  const auto parent = node ? node->parent() : nullptr;
  if (!parent || node->meta().text("type") != kFolderType) return nullptr;
  // This finds the new node only under the same parent object, and skips the node the list already
  // has.
  for (const auto& candidate : parent->children) {
    if (candidate && candidate != node && sameFolder(node->meta(), candidate->meta())) return candidate;
  }
  return nullptr;
}

void NpvrVerticalCarousel::npvrDataChanged(const NpvrDataChange&) {
  const auto folder = reloadedFolder();
  if (!folder) return;
  const auto keep = shared_from_this();
  // The new node must be in place first, as itemsChanged reads from the list's data source.
  followDataSource(folder);
  // At least a default page is requested, so a folder showing 2 recordings can also gain new ones.
  const int shown = std::max(itemsCount(), TreeNode::kDefaultCursorLength);
  itemsChanged({0, shown});
}

}  // namespace ostrel
