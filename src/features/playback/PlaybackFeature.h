#pragma once
// Registers playback with the client: its controller and the host's entry points of the player
// (setCurrentPosition, startRemotePlayback).

#include "app/ControllerRegistry.h"
#include "features/FeatureRegistration.h"
#include "ui/LayoutLoader.h"

namespace ostrel {

void registerPlaybackFeature(ControllerRegistry& controllers, LayoutLoader& layouts, const AddEntryPoint& addEntryPoint,
                             bool iOS);

}  // namespace ostrel
