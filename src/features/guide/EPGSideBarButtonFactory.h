#pragma once
// Builds the buttons of a programme's side bar from their descriptors: a "SideBarButton" with the
// action's label, whose tap closes the bar and then raises the action's event.

#include <functional>

#include "widgets/FactoryBase.h"

namespace ostrel {

class EPGSideBarButtonFactory : public FactoryBase {
public:
  // Closes the side bar the buttons belong to; runs before a button raises its event.
  using CloseBar = std::function<void()>;

  explicit EPGSideBarButtonFactory(CloseBar closeBar);

  // A plain side-bar button with a label and an action.
  [[nodiscard]] static WidgetPtr basic(const std::string& label, std::function<void()> action);

private:
  CloseBar closeBar_;
};

}  // namespace ostrel
