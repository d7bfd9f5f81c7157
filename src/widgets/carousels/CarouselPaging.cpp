#include "widgets/carousels/CarouselPaging.h"

#include "widgets/carousels/CarouselBase.h"

namespace ostrel {

void CarouselPaging::getNextPage(CarouselBase& carousel, int index, int downloadOffset) {
  const auto& node = carousel.dataSource();
  if (!node || !node->totalResults) return;
  const int entries = carousel.itemsCount() > 0 ? carousel.itemsCount() : node->loadedCount();
  if (*node->totalResults <= entries || index < entries - downloadOffset) return;
  const auto page = node->setCursor(entries + 1, kPageLength);
  if (page && page->nodes && carousel.itemsCount() > 1) {
    carousel.itemsChanged({page->pos - 1, static_cast<int>(page->nodes->size())});
  }
}

}  // namespace ostrel
