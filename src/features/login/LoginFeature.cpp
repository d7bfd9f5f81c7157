#include "features/login/LoginFeature.h"

#include "features/login/LoginController.h"
#include "features/login/LoginWindow.h"

namespace ostrel {

void registerLoginFeature(ControllerRegistry& controllers, LayoutLoader& layouts) {
  controllers.registerClass<LoginController>();
  layouts.registerClass<LoginWindow>(std::string(LoginWindow::kClassName));
}

}  // namespace ostrel
