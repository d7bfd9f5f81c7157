#pragma once
// The list of the recordings column and of the folders opened from it. The recordings reload every
// 30 s as new nodes; the list keeps its entries and brings their texts, icons and nodes up to date in
// place, keeping the selection. A folder's list follows its folder to the reloaded node, so that an
// open folder shows its recordings of the moment and goes on paging.

#include <memory>
#include <string_view>

#include "data/providers/NpvrDataListenerInterface.h"
#include "widgets/carousels/VerticalCarousel.h"

namespace ostrel {

class NpvrVerticalCarousel : public VerticalCarousel, public NpvrDataListenerInterface {
public:
  static constexpr std::string_view kClassName = "NpvrVerticalCarousel";
  static constexpr std::string_view kFallbackIcon = "transparent.png";

  [[nodiscard]] std::string_view className() const override { return kClassName; }

  void initialize(const Record& options) override;
  void destroy() override;

  void itemsChanged(const ItemsChanged& change) override;
  // After a reload: a folder's list moves to its folder's new node.
  void npvrDataChanged(const NpvrDataChange& change) override;

private:
  // The entry stands for the node: its node, its texts and its icon.
  void refreshItem(CarouselItem& item, const TreeNodePtr& node) const;
  [[nodiscard]] TreeNodePtr reloadedFolder() const;
};

}  // namespace ostrel
