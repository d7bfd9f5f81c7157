/*
 * Registers a factory for the playback controller and two host entry points, each of which looks
 * the controller up only when it is called. One moves the playback on this device. The other wraps
 * the current product in a RemoteStartPlaybackEvent, which the remote control turns into a start
 * request for the box.
 */
#include "features/playback/PlaybackFeature.h"

#include <memory>
#include <string>

#include "app/AppController.h"
#include "features/FeatureEvents.h"
#include "features/playback/PlaybackController.h"

namespace ostrel {

void registerPlaybackFeature(ControllerRegistry& controllers, LayoutLoader&, const AddEntryPoint& addEntryPoint,
                             bool iOS) {
  controllers.registerClass(std::string(PlaybackController::kClassName),
                            [iOS] { return std::make_shared<PlaybackController>(iOS); });
  addEntryPoint("setCurrentPosition", [](const Record& arguments) {
    const auto position = arguments.elements()[0].asNumber();
    if (!position) return;
    AppController::getController<PlaybackController>()->setCurrentPlaybackPosition(*position);
  });
  // The user swiped the playback over to the set-top box.
  addEntryPoint("startRemotePlayback", [](const Record& arguments) {
    const auto product = AppController::getController<PlaybackController>()->getCurrentProduct();
    if (!product) return;  // a catch-up programme is not handed over
    RemoteStartPlaybackArgs handOver;
    handOver.metadata = makeRecord({{"id", product->toJson()}});
    handOver.position = arguments.elements()[0].asNumber();
    // Without this flag the handler would pop the overlay window before it sends the request.
    handOver.doNotPop = true;
    AppController::onEvent<RemoteStartPlaybackEvent>(handOver);
  });
}

}  // namespace ostrel
