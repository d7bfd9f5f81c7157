/*
 * Takes play requests from events and direct calls, checks them against parental control and hands
 * them to the native player. Product plays, whether the record came with the event or was fetched
 * by id, meet in playProduct(), which applies the debounce and works out the offset. Catch-up,
 * trailers and radio have their own ways in, but all of them start through throughGate(), at once
 * or after the PIN. Starting a product sets the current product, under which the reported
 * positions are stored for later continuation.
 */
#include "features/playback/PlaybackController.h"

#include <algorithm>
#include <utility>

#include "app/AppController.h"
#include "app/ClosesOnBack.h"
#include "data/http/ErrorHandler.h"
#include "data/http/MWHelper.h"
#include "features/parental/PCController.h"
#include "features/playback/RemotePlayback.h"
#include "helpers/Gettext.h"
#include "helpers/Url.h"

namespace ostrel {
namespace {

bool isLiveChannel(const Record& product) {
  const auto type = product.text("type");
  if (!type) return false;
  const auto& types = PlaybackController::kLiveChannelTypes;
  return std::find(std::begin(types), std::end(types), *type) != std::end(types);
}

std::string sessionId() { return AppController::preferences().sessionId.value_or(""); }

std::shared_ptr<PCController> parental() { return AppController::getController<PCController>(); }

}  // namespace

// Ends the lifetime that the product request and the debounce timer were given, as their callbacks
// use this controller.
PlaybackController::~PlaybackController() { lifetime_.end(); }

void PlaybackController::initialize() {
  listen(EventKey::PlayProduct);
  listen(EventKey::PlayProductWithId);
  listen(EventKey::PlayCatchup);
  listen(EventKey::InitTrailer);
}

// Returns the playback state to that of a fresh session. The debounce flag must be set by hand
// because the timer that would set it is stopped here; left false, it would refuse every later
// product play.
void PlaybackController::destroyAssets() {
  playbackRegister_.clear();
  currentProduct_.reset();
  playbackIntervalPassed_ = true;
  if (playbackTimer_) playbackTimer_->stop();
  playbackTimer_ = nullptr;
  lifetime_.renew();
}

// Null both when no such controller exists and when it does not implement RemotePlayback, so
// callers test the result before using it.
RemotePlayback* PlaybackController::remote() const {
  return dynamic_cast<RemotePlayback*>(AppController::getController(kRemoteControllerName).get());
}

void PlaybackController::contentUnavailable() {
  PopUpDescription message;
  message.popUpTitle = gettext("error");
  message.popUpMsg = gettext("contentUnavailable");
  AppController::onEvent<DisplayPopUpEvent>(message);
}

// --- Requests ---------------------------------------------------------------------------------

bool PlaybackController::onPlayProduct(const PlayProductArgs& args) {
  if (!args.dataSource) return false;
  const auto& product = args.dataSource->metadata;
  if (!product || !Record(*product).record("content")) {
    contentUnavailable();
    return false;
  }
  playProduct(product, args.offset, args.shouldSwipe);
  return false;
}

bool PlaybackController::onPlayProductWithId(const PlayProductWithIdArgs& args) {
  if (!anyService_) return false;
  // Copied out because args is only a reference and the reply comes later.
  const auto offsetMs = args.offsetMs;
  MWHelper::send("getProduct", Url::api("/services").path(*anyService_).path("items").path(args.id), lifetime_,
                 [this, offsetMs](const HttpResponse& reply) { receiveProduct(reply, offsetMs); });
  return false;
}

void PlaybackController::receiveProduct(const HttpResponse& reply, std::optional<double> offsetMs) {
  auto body = MWHelper::success(reply);
  if (!body || !body->is_object()) {
    ErrorHandler::handleError(reply);
    return;
  }
  // A product asked for by id names its kind under "_type".
  if (const auto kind = Record(*body).text("_type")) (*body)["type"] = *kind;
  // The record is shared from here on, so a start that waits for the PIN keeps it alive. The type
  // has to be set before this, as channelBlocked() reads it to recognise a live channel.
  auto product = makeRecord(std::move(*body));
  if (!Record(*product).record("content")) {
    contentUnavailable();
    return;
  }
  playProduct(product, offsetMs ? PlayOffset::at(*offsetMs) : PlayOffset{}, true);
}

bool PlaybackController::onPlayCatchup(const PlayCatchupArgs& args) {
  if (!args.dataSource) return false;
  const auto programme = args.dataSource->record();
  if (!programme.record("catchup_event").record("content")) return false;
  const bool channelLocked = channelBlocked(programme);
  // checkProduct() stands first so that it runs even when the channel is locked; with the operands
  // swapped, the short circuit would skip it and the item it remembers.
  const bool locked = parental()->checkProduct(programme, ParentalItem::Kind::Catchup) || channelLocked;
  // The start may wait for the PIN, so it holds the controller weakly: it neither keeps the
  // controller alive nor runs on one that is gone.
  const std::weak_ptr<PlaybackController> self = std::static_pointer_cast<PlaybackController>(shared_from_this());
  throughGate(locked, [self, programme = args.dataSource] {
    if (const auto controller = self.lock()) controller->startCatchup(programme);
  });
  return false;
}

bool PlaybackController::onInitTrailer(const InitTrailerArgs& args) {
  if (!args.sender || !args.metadata) return false;
  const auto product = Record(*args.metadata);
  if (!product.record("content").text("trailer")) return false;
  const bool locked = parental()->checkProduct(product);
  // The button may disappear while the PIN is asked for. In that case no trailer starts, as there
  // is no place left to show it.
  const std::weak_ptr<Widget> sender = args.sender;
  throughGate(locked, [sender, metadata = args.metadata] {
    const auto button = sender.lock();
    if (!button || !button->rootProp()) return;
    const auto trailer = Record(*metadata);
    // Read at the start and not at the request, so the trailer goes where the button is after any
    // wait for the PIN.
    const auto where = button->rootProp()->worldLocation();
    auto& native = AppController::native();
    native.setTrailerViewPosition(where.x, where.y, button->width.value_or(0), button->height.value_or(0));
    native.playTrailer(AppController::preferences().serverUrl, trailer.record("content").text("trailer").value_or(""),
                       sessionId(), trailer.id("id").value_or(Id("")).str());
  });
  return false;
}

void PlaybackController::playRadio(const SharedRecord& product, std::function<void()> playing) {
  if (!product) return;
  const auto station = Record(*product);
  const auto source = station.record("content").text("source");
  // Tested before the gate, so that no PIN is asked for a station that has nothing to play.
  if (!source) return;
  throughGate(parental()->checkProduct(station), [product, playing = std::move(playing)] {
    const auto started = Record(*product);
    AppController::native().playRadioFromUrl(started.id("id").value_or(Id("")).str(), sessionId(),
                                             AppController::preferences().serverUrl,
                                             started.record("content").text("source").value_or(""));
    if (playing) playing();
  });
}

// --- The product road -------------------------------------------------------------------------

void PlaybackController::playProduct(const SharedRecord& product, const PlayOffset& offset, bool shouldSwipe) {
  // A product play that comes while the debounce is closed is dropped, not queued.
  if (!playbackIntervalPassed_) return;
  playbackIntervalPassed_ = false;
  const auto record = Record(*product);
  // Settled at the request: the start after a PIN uses this offset, whatever positions are
  // reported in the meantime.
  const double offsetMs = resolveOffset(record, offset);
  // Checked ahead of checkProduct() below, because both remember the item and the product must be
  // the one remembered last.
  const bool channelLocked = channelBlocked(record);
  closeSideBar();
  auto* box = remote();
  // Fixed before resetState() is called below, so the reset cannot change the choice for this
  // play.
  const bool swipe = shouldSwipe && box && box->isRemotePlaybackAvailable();
  const bool locked = parental()->checkProduct(record) || channelLocked;
  const std::weak_ptr<PlaybackController> self = std::static_pointer_cast<PlaybackController>(shared_from_this());
  throughGate(locked, [self, product, offsetMs, swipe] {
    if (const auto controller = self.lock()) controller->startProduct(product, offsetMs, swipe);
  });
  if (box) box->resetState();
  // The second counts from the request, so it may be over before a locked product starts.
  closeDebounce();
}

// A product last reported at 95000 ms continues from there under LastPosition. One without an id
// or a reported position starts at 0.
double PlaybackController::resolveOffset(const Record& product, const PlayOffset& offset) const {
  switch (offset.kind) {
    case PlayOffset::Kind::Beginning:
      return 0;
    case PlayOffset::Kind::At:
      return offset.milliseconds;
    case PlayOffset::Kind::LastPosition:
      break;
  }
  const auto id = product.id("id");
  return id ? productPlayed(*id).value_or(0) : 0;
}

bool PlaybackController::channelBlocked(const Record& product) {
  if (isLiveChannel(product)) return parental()->checkChannel(product);
  // A programme or a recording of a blocked channel is as locked as the channel.
  if (const auto channel = product.id("channel_id")) return parental()->checkChannelId(channel);
  return false;
}

// When locked, this returns before anything has played, and `start` waits as the callback of the
// PIN request. It must therefore own or weakly hold whatever it uses, and callers cannot take a
// return as a sign of playback.
void PlaybackController::throughGate(bool locked, std::function<void()> start) {
  if (!locked) {
    start();
    return;
  }
  VerifyPinArgs ask;
  ask.onSuccessCallback = std::move(start);
  AppController::onEvent<PcVerifyPinEvent>(ask);
}

void PlaybackController::closeSideBar() {
  const auto& overlays = AppController::getOverlayWindows();
  // With the top bar alone there is no side bar to look for.
  if (overlays.size() < 2) return;  // the first is the top bar
  // Side bars close on the back key; the remote-control bar does not, and stays.
  if (auto* sideBar = dynamic_cast<ClosesOnBack*>(overlays.back().get())) sideBar->closeOnBack();
}

void PlaybackController::closeDebounce() {
  // A running timer is left to finish, so its second is not prolonged.
  if (playbackTimer_ && playbackTimer_->running()) return;
  // Tied to lifetime_, which destroyAssets() renews, so a timer of the old session does not reopen
  // the debounce of the next.
  playbackTimer_ = Timer::after(kDebounce, lifetime_, [this] {
    playbackIntervalPassed_ = true;
    playbackTimer_ = nullptr;
  });
}

void PlaybackController::startProduct(const SharedRecord& product, double offsetMs, bool shouldSwipe) {
  const auto record = Record(*product);
  const auto id = record.id("id");
  if (iOS_) AppController::onEvent<LoadingStartedEvent>();
  AppController::native().playVideo(AppController::preferences().serverUrl,
                                    record.record("content").text("source").value_or(""), sessionId(),
                                    id ? id->str() : std::string(), offsetMs, shouldSwipe);
  // Set only at the real start, so a product still waiting for its PIN does not receive the
  // positions of what plays now. A product without an id clears it.
  currentProduct_ = id;
}

void PlaybackController::startCatchup(const EPGEventPtr& programme) {
  const auto catchup = programme->record().record("catchup_event");
  // Catch-up has no offset to resolve: it starts at 0, with the swipe flag set.
  AppController::native().playVideo(AppController::preferences().serverUrl,
                                    catchup.record("content").text("source").value_or(""), sessionId(),
                                    catchup.id("id").value_or(Id("")).str(), 0, true);
  // What plays now is no product: its positions must not land on the film played before, nor may
  // that film be handed to the set-top box.
  currentProduct_.reset();
}

// --- Positions --------------------------------------------------------------------------------

void PlaybackController::setService(const SharedRecord& service) {
  if (!service) return;
  // A service without an id leaves the earlier one in force. Until one is known,
  // onPlayProductWithId() sends no request.
  if (const auto id = Record(*service).id("id")) anyService_ = id;
}

void PlaybackController::setCurrentPlaybackPosition(double positionMs) {
  // Without a current product, as after a catch-up programme, the report is dropped.
  if (!currentProduct_) return;
  // Each report replaces the one before, so only the latest position is kept for a product.
  playbackRegister_[*currentProduct_] = positionMs;
}

// A stored 0 and no entry are different answers here, although resolveOffset() starts at 0 for
// both.
std::optional<double> PlaybackController::productPlayed(const Id& productId) const {
  const auto it = playbackRegister_.find(productId);
  if (it == playbackRegister_.end()) return std::nullopt;
  return it->second;
}

}  // namespace ostrel
