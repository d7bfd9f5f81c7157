/*
 * Hooks the remote control into the client at startup: its controller is registered as a factory,
 * its two widget classes become loadable from layouts, and three named entry points forward
 * push-channel events. The controller is looked up afresh on each event, so an event that finds
 * none is dropped.
 */
#include "features/playback/remote/RemoteFeature.h"

#include <memory>
#include <string>

#include "app/AppController.h"
#include "features/playback/remote/RCBar.h"
#include "features/playback/remote/VolumeControls.h"

namespace ostrel {
namespace {

std::shared_ptr<RCController> remote() { return AppController::getController<RCController>(); }

}  // namespace

void registerRemoteFeature(ControllerRegistry& controllers, LayoutLoader& layouts, const AddEntryPoint& addEntryPoint,
                           RCController::RemoveChooserEntry removeChooserEntry) {
  // The factory carries its own copy of removeChooserEntry, since it may run after this function
  // has returned.
  controllers.registerClass(std::string(RCController::kClassName),
                            [removeChooserEntry] { return std::make_shared<RCController>(removeChooserEntry); });
  layouts.registerClass<RCBar>(std::string(RCBar::kClassName));
  layouts.registerClass<VolumeControls>(std::string(VolumeControls::kClassName));
  addEntryPoint("onWebsocketOpen", [](const Record&) {
    if (const auto controller = remote()) controller->onWebsocketOpen();
  });
  addEntryPoint("onWebsocketMessage", [](const Record& arguments) {
    // A message whose first argument holds no text is dropped here.
    const auto text = arguments.elements()[0].asText();
    if (const auto controller = remote(); controller && text) controller->onWebsocketMessage(*text);
  });
  // The close code tells nothing that changes the reconnection.
  addEntryPoint("onWebsocketClose", [](const Record&) {
    if (const auto controller = remote()) controller->onWebsocketClose();
  });
}

}  // namespace ostrel
