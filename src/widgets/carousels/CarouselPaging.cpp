#include "widgets/carousels/CarouselPaging.h"

#include "widgets/carousels/CarouselBase.h"

namespace ostrel {
namespace {

// The children loaded from the first on, up to the first position not loaded yet.
int loadedCount(const TreeNode& node) {
  int count = 0;
  for (const auto& child : node.children) {
    if (!child) break;
    ++count;
  }
  return count;
}

}  // namespace

void CarouselPaging::getNextPage(CarouselBase& carousel, int index, int downloadOffset) {
  const auto& node = carousel.dataSource();
  if (!node || !node->totalResults) return;
  const int entries = carousel.itemsCount() > 0 ? carousel.itemsCount() : loadedCount(*node);
  if (*node->totalResults <= entries || index < entries - downloadOffset) return;
  const auto page = node->setCursor(entries + 1, kPageLength);
  if (page && page->nodes && carousel.itemsCount() > 1) {
    carousel.itemsChanged({page->pos - 1, static_cast<int>(page->nodes->size())});
  }
}

}  // namespace ostrel
