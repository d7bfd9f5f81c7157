#pragma once
// The end of a login session and what hangs on it: the logout question, the restart that drops
// everything of the session and starts again at the first screens, and the customer information
// behind the recording margins. One of the application object's duties.

#include <functional>

#include <nlohmann/json.hpp>

#include "app/AppEvents.h"
#include "app/EventBus.h"

namespace ostrel {

class SessionEnd final : public EventListener, public LogoutEvent::Handler, public NpvrShowMarginsEvent::Handler {
public:
  // Asks whether to log out; "yes" forgets the stored session and restarts.
  bool onLogout(const MenuItemArgs& args) override;
  // Shows the recording margins of the last customer information.
  bool onNpvrShowMargins(const MenuItemArgs& args) override;

  // The margins message for the customer information given.
  [[nodiscard]] static std::string marginsMessage(const nlohmann::json& customerInfo);
};

}  // namespace ostrel
