#pragma once
// Registers the remote control with the client: its controller, the bar's classes and the host's
// push-channel entry points (onWebsocketOpen, onWebsocketMessage, onWebsocketClose).

#include "app/ControllerRegistry.h"
#include "features/FeatureRegistration.h"
#include "features/playback/remote/RCController.h"
#include "ui/LayoutLoader.h"

namespace ostrel {

void registerRemoteFeature(ControllerRegistry& controllers, LayoutLoader& layouts, const AddEntryPoint& addEntryPoint,
                           RCController::RemoveChooserEntry removeChooserEntry);

}  // namespace ostrel
