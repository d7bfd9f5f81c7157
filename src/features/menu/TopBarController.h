#pragma once
// Keeps the top bar for the whole run and turns every UPDATE announcement of the screens into its
// title and the state of its back button. Screens never call it directly.

#include <string_view>

#include "features/ControllerBase.h"
#include "features/FeatureEvents.h"
#include "features/menu/TopBarWindow.h"

namespace ostrel {

class TopBarController : public ControllerBase, public UpdateEvent::Handler {
public:
  static constexpr std::string_view kClassName = "TopBarController";

  // Shows the top bar as the first overlay and listens for UPDATE.
  void index();
  // Consumed when the announced node has metadata.
  bool onUpdate(const UpdateArgs& args) override;
  void destroyAssets() override;

  [[nodiscard]] const TopBarWindowPtr& window() const { return window_; }

private:
  TopBarWindowPtr window_;
};

}  // namespace ostrel
