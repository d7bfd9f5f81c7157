#pragma once
// The overlay window that holds a side bar over the screen that opened it, dimming the rest. Every
// controller opens and closes its side bars the same way:
//
//   sideBar = SideBarWrapper::open("EPGSideBarWrapper", metadata, [this] { sideBar = nullptr; });
//   sideBar->setButtonsList(buttons);
//
// It closes by one of its buttons (the owner calls `close`), by a tap outside the bar, or by the back
// key; each way takes it off the overlay list, tells the owner once, and destroys it at the end of
// the frame, so that the handler that closed it may still use it.

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "app/ClosesOnBack.h"
#include "ui/Window.h"
#include "widgets/SideBar.h"

namespace ostrel {

class SideBarWrapper;
using SideBarWrapperPtr = std::shared_ptr<SideBarWrapper>;

class SideBarWrapper : public Window, public ClosesOnBack {
public:
  using ClosedCallback = std::function<void()>;
  static constexpr std::string_view kLevelClass = "ButtonsSet";

  // Builds the wrapper from its layout variant, shows it above the screens, fills its details and
  // pushes the first level. Null when the layout does not build.
  static SideBarWrapperPtr open(std::optional<std::string_view> variant, const Record& metadata,
                                ClosedCallback onClosed = {});

  [[nodiscard]] std::string_view className() const override { return "SideBarWrapper"; }

  void initialize(const Record& options) override;
  void destroy() override;

  // Marks it shown, fills the details pane and pushes the first, empty level.
  void setMetadata(const Record& metadata);
  void setButtonsList(const std::vector<WidgetPtr>& buttonsList);
  // A further level (a ButtonsSet the caller built) beside the current one; false past the most
  // columns a bar holds.
  bool pushSideBarLevel(const WidgetPtr& level);
  void popSideBarLevel();
  [[nodiscard]] std::size_t levelsCount() const;
  void clearButtonsList();

  // Takes the bar off the screen, tells the owner and destroys it at the end of the frame; false
  // when it was closed already.
  bool close();
  bool closeOnBack() override { return close(); }
  // A screen's back: closes the bar that an owner keeps in `field` while it is the overlay in front,
  // and forgets it. False when there is none, or another overlay (the remote-control bar) lies above.
  static bool closeInFront(SideBarWrapperPtr& field);

  // Whether the bar still shows.
  [[nodiscard]] bool visible() const { return visible_; }
  [[nodiscard]] SideBarPtr sideBar() const { return exposed<SideBar>("sideBar"); }
  [[nodiscard]] WidgetPtr details() const { return exposed("details"); }

  ClosedCallback onClosed;

protected:
  std::optional<TouchAnswer> onTouchTap(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchLongHold(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchDragStart(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchDrag(const GestureEvent& event) override;
  std::optional<TouchAnswer> onTouchDragEnd(const GestureEvent& event) override;

private:
  bool visible_ = false;
  bool closed_ = false;
};

}  // namespace ostrel
