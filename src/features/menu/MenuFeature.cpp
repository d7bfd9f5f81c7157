/*
 * Each window class is registered under its own kClassName, the same string that its controller
 * puts into the WindowContext, so both sides stay in step; the column kind goes by a literal name.
 */
#include "features/menu/MenuFeature.h"

#include "features/menu/LowerXmb.h"
#include "features/menu/TopBarController.h"
#include "features/menu/TopBarWindow.h"
#include "features/menu/XmbController.h"
#include "features/menu/XmbWindow.h"

namespace ostrel {

void registerMenuFeature(ControllerRegistry& controllers, LayoutLoader& layouts) {
  controllers.registerClass<TopBarController>();
  controllers.registerClass<XmbController>();
  layouts.registerClass<TopBarWindow>(std::string(TopBarWindow::kClassName));
  layouts.registerClass<XmbWindow>(std::string(XmbWindow::kClassName));
  layouts.registerClass<LowerXmb>("LowerXmb");
}

}  // namespace ostrel
