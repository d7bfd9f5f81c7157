#pragma once
// Opens the TV guide from the main menu on the guide's data model, handles the back key and the
// details panel while the guide shows, and opens the side bar of a programme with its actions.

#include <memory>
#include <optional>
#include <vector>

#include "data/DataEvents.h"
#include "data/epg/EPGManager.h"
#include "features/ControllerBase.h"
#include "features/guide/EPGWindow.h"
#include "helpers/Time.h"
#include "widgets/SideBarWrapper.h"

namespace ostrel {

class NpvrDataProvider;

class EPGController : public ControllerBase, public BackEvent::Handler, public UpdateEvent::Handler {
public:
  static constexpr std::string_view kClassName = "EPGController";

  EPGController(Time::Now now, std::shared_ptr<NpvrDataProvider> recordings);

  // Opens the guide of the channels in `channelView` (none: all channels).
  void index(std::optional<std::vector<Id>> channelView = std::nullopt);
  // Opens the side bar of a programme cell.
  void eventSideBar(const EPGEventCell& cell);

  bool onBack(const SenderArgs& args) override;
  bool onUpdate(const UpdateArgs& args) override;
  void destroyAssets() override;

  [[nodiscard]] const std::shared_ptr<EPGWindow>& window() const { return window_; }
  [[nodiscard]] const std::shared_ptr<EPGManager>& epgManager() const { return epgManager_; }
  [[nodiscard]] const SideBarWrapperPtr& sideBar() const { return sideBar_; }

private:
  void leave();
  [[nodiscard]] bool builtBeforeToday() const;

  Time::Now now_;
  std::shared_ptr<NpvrDataProvider> recordings_;
  std::shared_ptr<EPGWindow> window_;
  std::shared_ptr<EPGManager> epgManager_;
  std::optional<int> builtOnDay_;
  SideBarWrapperPtr sideBar_;
};

}  // namespace ostrel
