#pragma once
// A fixed row of ten cover slots under a category view: when the user moves to a category it shows
// the covers of that category's first products, and a tap on a cover reports its slot. Covers are
// fetched in the background; one that arrives after the row has moved on to another node is not
// shown, and its reference is given back.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/TreeNode.h"
#include "data/TreeNodeListenerInterface.h"
#include "ui/Widget.h"

namespace ostrel {

class CoverFlowWidget : public Widget, public TreeNodeListenerInterface {
public:
  static constexpr int kSlots = 10;

  // One cover place of the row.
  struct Cover {
    WidgetPtr slot;
    bool active = false;  // showing a cover
    int index = 0;        // its number, from 1
    std::string url;      // the cover it shows; its reference is held while shown
  };

  [[nodiscard]] std::string_view className() const override { return "CoverFlowWidget"; }

  void initialize(const Record& options) override;
  void calculateDimensions() override;
  void applyDimensions() override;
  void destroy() override;

  // Listens to `node` in place of the previous one; the first call builds the slots.
  void setDataSource(const TreeNodePtr& node);
  [[nodiscard]] const TreeNodePtr& dataSource() const { return dataSource_; }
  // Fetches the covers of the children, for the node of id `id` only.
  void addCovers(const std::vector<TreeNodePtr>& results, const std::string& id);
  // Shows a cover in slot `index` (from 1), holding the reference of `url`; other indexes are ignored.
  void addCoverWithTexture(const TexturePtr& coverTexture, int index, const std::string& url);
  // Every slot empty again, its cover's reference given back.
  void clear();

  void itemsChanged(const ItemsChanged& change) override;

  [[nodiscard]] const std::vector<Cover>& covers() const { return covers_; }
  [[nodiscard]] const std::string& currentId() const { return currentId_; }
  [[nodiscard]] bool dataSourceChanged() const { return dataSourceChanged_; }

  double itemWidth = 0;
  double itemHeight = 0;
  // A tap on a slot that shows a cover, with the slot number.
  std::function<void(int slot)> onClickCallback;

protected:
  std::optional<TouchAnswer> onTouchTap(const GestureEvent& event) override;

private:
  void buildSlots();
  void empty(Cover& cover);
  [[nodiscard]] std::shared_ptr<TreeNodeListenerInterface> asListener();

  LayoutValue itemWidthDefault = 0.0;
  LayoutValue itemHeightDefault = 0.0;
  std::optional<std::string> fallback_;
  std::vector<Cover> covers_;
  TreeNodePtr dataSource_;
  std::string currentId_;
  bool dataSourceChanged_ = false;
};

}  // namespace ostrel
