#pragma once
// Holds several widgets and shows exactly one of them, fading itself in whenever it switches. A
// main-menu column keeps its item carousel here; the container passes its own active or inactive
// state on to the item it shows.

#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "ui/Widget.h"

namespace ostrel {

class ItemContainer : public Widget {
public:
  // An item by its position (from 1) or by itself.
  using ItemRef = std::variant<std::size_t, WidgetPtr>;

  [[nodiscard]] std::string_view className() const override { return "ItemContainer"; }

  void initialize(const Record& options) override;
  void destroy() override;

  // The first item becomes the shown one; a widget already held is ignored.
  void addItem(const WidgetPtr& item);
  [[nodiscard]] WidgetPtr getActiveItem() const { return activeItem_; }
  // False for a position without an item or a widget that is not held. The same position again
  // changes nothing; the same widget again shows it anew.
  bool setActiveItem(const ItemRef& item, std::optional<double> atX = std::nullopt,
                     std::optional<double> atY = std::nullopt,
                     std::optional<std::vector<Link>> attrLinks = std::nullopt);
  // False for a position without an item or a widget that is not held. Removing the shown item
  // shows the one that takes its place, else the one before it.
  bool removeItem(const ItemRef& item);

  void onActiveState() override;
  void onInactiveState() override;

  [[nodiscard]] const std::vector<WidgetPtr>& items() const { return items_; }
  // The position of the shown item, from 1; 0 while none is shown.
  [[nodiscard]] std::size_t activeIndex() const { return activeIndex_; }

private:
  // The position of a held item, from 1; 0 when it is not held.
  [[nodiscard]] std::size_t positionOf(const Widget* item) const;
  void show(std::size_t position, std::optional<double> atX, std::optional<double> atY,
            std::optional<std::vector<Link>> attrLinks);

  std::vector<WidgetPtr> items_;
  WidgetPtr activeItem_;
  std::size_t activeIndex_ = 0;
};

}  // namespace ostrel
