#pragma once
// A row of columns of which only the active one is attached and takes touches; switching columns
// cross-fades them. Columns hang from a scroll transform of the container's own, which an owner may
// link to another, so that the columns scroll with it.

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/Animation.h"
#include "ui/Widget.h"

namespace ostrel {

class ColumnContainer : public Widget {
public:
  [[nodiscard]] std::string_view className() const override { return "ColumnContainer"; }

  void initialize(const Record& options) override;
  void calculateDimensions() override;
  void applyDimensions() override;
  void destroy() override;

  // Keeps the column, unattached, at its place in the row; the first becomes the active one.
  void addItem(const WidgetPtr& item);
  [[nodiscard]] WidgetPtr getActiveItem() const { return activeItem_; }
  // Puts `item` in the place of the column at `index` (from 1), which is destroyed; the new one is
  // shown when the old one was the active one. An index without a column does nothing.
  void replaceItem(std::size_t index, const WidgetPtr& item);
  // Switches to the column at `index` (from 1); an index without a column does nothing.
  void setActiveItem(std::size_t index);

  [[nodiscard]] std::vector<WidgetPtr> items() const;
  [[nodiscard]] std::size_t activeItemIndex() const { return activeItemIndex_; }
  [[nodiscard]] double collumnWidth() const { return collumnWidth_; }
  [[nodiscard]] const PropPtr& transform() const { return transform_; }
  // The fade running on a column, if any.
  [[nodiscard]] AnimationPtr effectOf(const Widget& item) const;

private:
  struct Column {
    WidgetPtr widget;
    AnimationPtr effect;
  };
  // Cancels a column's fade and what it would do at its end.
  static void cancelEffect(Column& column);
  void fadeOutColumn(Column& column);
  void showColumn(Column& column, std::size_t index);
  // Attaches a column at its place in the row, hanging from the scroll transform.
  void attachColumn(Column& column, std::size_t index);

  LayoutValue collumnWidthDefault_ = 0.0;
  LayoutValue transformOffsetXDefault_ = 0.0;
  LayoutValue transformOffsetYDefault_ = 0.0;
  double collumnWidth_ = 0;
  double transformOffsetX_ = 0;
  double transformOffsetY_ = 0;
  PropPtr transform_;
  std::vector<Column> columns_;
  WidgetPtr activeItem_;
  std::size_t activeItemIndex_ = 0;
};

}  // namespace ostrel
