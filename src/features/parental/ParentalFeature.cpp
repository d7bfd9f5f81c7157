/*
 * Connects parental control to the client at start-up: one factory for the controller, one class
 * for the dialog, and two entry points that pass the host's PIN texts on to the controller. The
 * entry points look the controller up on each call instead of keeping it, so they reach the one
 * registered at that moment.
 */
#include "features/parental/ParentalFeature.h"

#include <memory>
#include <string>

#include "app/AppController.h"
#include "features/parental/PCController.h"
#include "features/parental/PCSettingsPopUpWindow.h"
#include "ui/LayoutLoader.h"

namespace ostrel {
namespace {

// An argument that is not text is passed on as an empty string.
std::string textArgument(const Record& arguments, std::size_t index) {
  return arguments.elements()[index].asText().value_or("");
}

}  // namespace

void registerParentalFeature(ControllerRegistry& controllers, LayoutLoader& layouts, const AddEntryPoint& addEntryPoint,
                             const Clock& clock) {
  // The counts of wrong PINs outlive each session's controller, so that logging out does not
  // give three more tries.
  auto guard = std::make_shared<PinGuard>();
  // The factory shares ownership of the guard but holds the clock by reference, so the clock must
  // outlive the registered factory.
  controllers.registerClass(std::string(PCController::kClassName),
                            [&clock, guard] { return std::make_shared<PCController>(clock, guard); });
  layouts.registerClass<PCSettingsPopUpWindow>(std::string(PCSettingsPopUpWindow::kClassName));
  addEntryPoint("HandlePinVerify", [](const Record& arguments) {
    AppController::getController<PCController>()->handleNativePinVerify(textArgument(arguments, 0));
  });
  addEntryPoint("HandlePinChange", [](const Record& arguments) {
    AppController::getController<PCController>()->handleNativePinChange(textArgument(arguments, 0),
                                                                        textArgument(arguments, 1));
  });
}

}  // namespace ostrel
