#pragma once
// The one place that starts the host's player: products, channels, recordings, catch-up programmes,
// trailers and radio stations. Every play passes the parental gate; product plays are held to one a
// second, start where the user asks (or where the product was left), and close a side bar that is
// still open. It also keeps the positions the host reports, so that a film can be continued.
//
// Positions, the current product and the debounce belong to the login session: the controller is
// made again for every session.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "data/SharedRecord.h"
#include "engine/Timer.h"
#include "features/ControllerBase.h"
#include "features/FeatureEvents.h"
#include "helpers/Id.h"
#include "helpers/Lifetime.h"
#include "helpers/Record.h"
#include "platform/HttpClient.h"

namespace ostrel {

class RemotePlayback;

class PlaybackController : public ControllerBase,
                           public PlayProductEvent::Handler,
                           public PlayProductWithIdEvent::Handler,
                           public PlayCatchupEvent::Handler,
                           public InitTrailerEvent::Handler {
public:
  static constexpr std::string_view kClassName = "PlaybackController";
  // The controller that answers for the set-top box; playback works without one.
  static constexpr std::string_view kRemoteControllerName = "RCController";
  static constexpr Seconds kDebounce{1.0};
  // Types of a live channel, which also passes the blocked-channel check.
  static constexpr std::string_view kLiveChannelTypes[] = {"services::tv::product", "services::channel::product"};

  // On iOS the loading overlay covers the moment until the player shows.
  explicit PlaybackController(bool iOS = false) : iOS_(iOS) {}
  ~PlaybackController() override;

  void initialize() override;
  void destroyAssets() override;

  bool onPlayProduct(const PlayProductArgs& args) override;
  bool onPlayProductWithId(const PlayProductWithIdArgs& args) override;
  bool onPlayCatchup(const PlayCatchupArgs& args) override;
  bool onInitTrailer(const InitTrailerArgs& args) override;
  // An internet radio station, through the same gate; `playing` is told once the host plays it,
  // which may be after the PIN, or never when the PIN is not given.
  void playRadio(const SharedRecord& product, std::function<void()> playing = {});

  // The first service of the services list: products asked for by id are looked up under it.
  void setService(const SharedRecord& service);
  // The host reports where the current product has got to.
  void setCurrentPlaybackPosition(double positionMs);
  // The product last started through a product play; none after a catch-up programme.
  [[nodiscard]] std::optional<Id> getCurrentProduct() const { return currentProduct_; }
  // The last position reported for the product, 0 included; none when it never played.
  [[nodiscard]] std::optional<double> productPlayed(const Id& productId) const;

private:
  // The common road of product plays: the debounce, the offset, the gate, the side bar.
  void playProduct(const SharedRecord& product, const PlayOffset& offset, bool shouldSwipe);
  void startProduct(const SharedRecord& product, double offsetMs, bool shouldSwipe);
  void startCatchup(const EPGEventPtr& programme);
  // Whether the product's channel (a live channel itself, or the channel a programme or recording
  // came from) is blocked. The check must come before the product check: both remember the item.
  bool channelBlocked(const Record& product);
  // Runs `start` now, or once the PIN is right when `locked`.
  void throughGate(bool locked, std::function<void()> start);
  void receiveProduct(const HttpResponse& reply, std::optional<double> offsetMs);
  void closeSideBar();
  void closeDebounce();
  [[nodiscard]] double resolveOffset(const Record& product, const PlayOffset& offset) const;
  [[nodiscard]] RemotePlayback* remote() const;
  static void contentUnavailable();

  bool iOS_;
  std::optional<Id> anyService_;
  std::map<Id, double> playbackRegister_;
  std::optional<Id> currentProduct_;
  bool playbackIntervalPassed_ = true;
  TimerPtr playbackTimer_;
  Lifetime lifetime_;
};

}  // namespace ostrel
