#pragma once
// The catalogue screen: a strip of covers of one category or of search results, the details of the
// film under the focus frame, and a trailer button for films that have one.

#include <memory>
#include <string>
#include <string_view>

#include "data/SharedRecord.h"
#include "data/TreeNode.h"
#include "features/vod/VodDetails.h"
#include "ui/Window.h"
#include "widgets/Button.h"
#include "widgets/carousels/HorizontalCarousel.h"

namespace ostrel {

class VodController;

class VodWindow : public Window {
public:
  static constexpr std::string_view kClassName = "VodWindow";
  static constexpr std::string_view kTrailerOn = "img/tablet/trailer_play.png";
  static constexpr std::string_view kTrailerOff = "img/tablet/trailer_off.png";
  static constexpr std::string_view kCatchupCategory = "services::catchup_event::category";

  [[nodiscard]] std::string_view className() const override { return kClassName; }

  void initialize(const Record& options) override;
  void setActive() override;
  void destroy() override;

  void setDataSource(const TreeNodePtr& node) { dataSource_ = node; }
  [[nodiscard]] const TreeNodePtr& dataSource() const { return dataSource_; }
  void setViewController(const std::shared_ptr<VodController>& owner) { controller_ = owner; }

  // The details of the film the strip settled on; nothing when it is the one shown.
  void onCoverFlowItemChange(const SharedRecord& product);
  // Catch-up programmes have no trailers: their screen shows no trailer button.
  void detachTrailerIfCatchup();
  void detachTrailer();
  // Shows or hides the frame around the selected cover; shown, it stands centred on the cover's slot.
  void showFocus(bool shown);

  [[nodiscard]] std::shared_ptr<VodDetails> details() const { return exposed<VodDetails>("details"); }
  [[nodiscard]] std::shared_ptr<HorizontalCarousel> coverFlow() const {
    return exposed<HorizontalCarousel>("coverFlow");
  }
  [[nodiscard]] const std::shared_ptr<Button>& trailerButton() const { return trailerButton_; }
  [[nodiscard]] const std::string& trailerIcon() const { return trailerIcon_; }

  SharedRecord currentItem;
  bool trailerAvailable = false;

private:
  void centreFocus(Widget& frame) const;
  void showTrailerIcon(std::string_view path);

  TreeNodePtr dataSource_;
  std::weak_ptr<VodController> controller_;
  // Kept while it is detached from the panel.
  std::shared_ptr<Button> trailerButton_;
  std::string trailerIcon_;
};

using VodWindowPtr = std::shared_ptr<VodWindow>;

}  // namespace ostrel
