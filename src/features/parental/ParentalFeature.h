#pragma once
// Registers parental control with the client: its controller, its dialog and the host's PIN
// dialog entry points (HandlePinVerify, HandlePinChange).

#include "app/ControllerRegistry.h"
#include "features/FeatureRegistration.h"
#include "platform/Clock.h"
#include "ui/LayoutLoader.h"

namespace ostrel {

void registerParentalFeature(ControllerRegistry& controllers, LayoutLoader& layouts, const AddEntryPoint& addEntryPoint,
                             const Clock& clock);

}  // namespace ostrel
