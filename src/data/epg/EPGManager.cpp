/*
 * Keeps the guide's channels, loading grid and programmes in step. Channel events fill
 * `channels_`; the end of the list builds the chunks and refreshes a first window, which requests
 * its missing, stale or shifted chunks. Replies are merged into `epgEvents_`, the view hears the
 * changed spans, and recordings are attached last. `currentChunks_`, set by the latest window
 * refresh, also tells the memory sweep which chunks to spare. Positions count from 1 in the order
 * of `availableChannels`, not in that of `channels_`.
 */
#include "data/epg/EPGManager.h"

#include <algorithm>
#include <map>
#include <utility>

#include "app/AppController.h"
#include "data/epg/EPGDataProvider.h"
#include "data/epg/EPGDataSettings.h"
#include "data/http/ErrorHandler.h"
#include "data/providers/NpvrDataProvider.h"
#include "helpers/Log.h"
#include "helpers/Record.h"

namespace ostrel {
namespace {

namespace settings = EPGDataSettings;

// Chunk times are epoch seconds held as doubles, so the settings are converted once: 8 hours
// become 28800.
constexpr double kChunkSeconds = std::chrono::duration<double>(settings::kChunkDuration).count();
constexpr double kRefreshSeconds = std::chrono::duration<double>(settings::kRefreshAfter).count();
constexpr double kMarginSeconds = std::chrono::duration<double>(settings::kFirstWindowMargin).count();
// 72 hours give 3, a count of calendar days rather than seconds, so that the guide's end falls on
// a local midnight even when the clocks change in between.
constexpr int kDaysAhead =
    static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(settings::kLimitMax).count() / 24);
// A chunk loaded this recently stops the sweep, so that no chunk is evicted the moment it arrives.
constexpr double kSweepSpareSeconds = 1;

void finishLoading() {
  if (AppController::current()) AppController::onEvent<LoadingFinishedEvent>();
}

// Each begins strictly before the other ends: spans that only touch do not overlap.
bool spansOverlap(double aStart, double aEnd, double bStart, double bEnd) { return aStart < bEnd && bStart < aEnd; }

std::optional<Id> channelId(const SharedRecord& channel) { return channel ? Record(*channel).id("id") : std::nullopt; }

// Channels without a number go after those with one.
bool lcnBefore(const std::optional<double>& la, const std::optional<double>& lb) {
  // Two channels that both lack a number compare false either way, as a sort's ordering requires,
  // and so keep their order in the list.
  if (!la || !lb) return la.has_value() && !lb.has_value();
  return *la < *lb;
}

// A day's midnight, local time, as the true instant: the zone decides daylight saving for that day.
double localMidnight(DateTable today, int dayOffset) {
  // The day may leave the month here, for example 0 for the day before the 1st, so the conversion
  // has to carry it into the neighbouring month.
  today.day += dayOffset;
  today.hour = today.min = today.sec = 0;
  today.isdst.reset();
  return Time::localTimestamp(today);
}

}  // namespace

// `start` calls `shared_from_this`, which works only once a shared_ptr owns the manager; that is
// why it cannot run inside the constructor.
std::shared_ptr<EPGManager> EPGManager::create(Setup setup) {
  std::shared_ptr<EPGManager> manager(new EPGManager(std::move(setup)));
  manager->start();
  return manager;
}

EPGManager::EPGManager(Setup setup)
    : now_(std::move(setup.now)),
      memoryInUseKb_(std::move(setup.memoryInUseKb)),
      handleError_(std::move(setup.handleError)),
      npvr_(std::move(setup.npvr)) {
  if (!now_) now_ = [] { return 0.0; };
  if (!memoryInUseKb_) {
    memoryInUseKb_ = [] { return AppController::current() ? AppController::memoryInUseKb() : std::size_t{0}; };
  }
  // Has to come after `now_` has its default: the provider gets its own copy, and a request
  // without a clock would never stamp its chunk.
  epgProvider_ = std::make_shared<EPGDataProvider>(now_);
  if (!handleError_) {
    handleError_ = [](int status, const std::string& body) {
      ErrorHandler::handleError(ErrorHandler::Failure{std::nullopt, status, body});
    };
  }
  const auto today = Time::reduceDate(3, now());
  // Both ends are fixed at construction, and `createChunks` steps from `startAt_`, so chunk start
  // times stay the same for the manager's life.
  startAt_ = localMidnight(today, -1);
  endAt_ = localMidnight(today, kDaysAhead);
}

EPGManager::~EPGManager() {
  // The timer's callback holds a bare `this`, so it must not fire once the manager has gone.
  if (timer_) timer_->stop();
}

void EPGManager::start() {
  timer_ = Timer::every(settings::kClearCacheInterval, lifetime_, [this] { clearCache(); });
  if (!npvr_) return;
  // Registered before the data is asked for, so that an answer given during the call is heard as
  // well.
  npvr_->addListener(shared_from_this());
  npvr_->getData();
}

void EPGManager::registerProviders(ChannelListProvider& provider) {
  // One provider at a time: the previous one is left first, or events of both lists would mix in
  // `channels_`. Only its address is kept, so a provider must be unregistered before it is
  // destroyed.
  if (channelProvider_) unregisterProvider(*channelProvider_);
  channelProvider_ = &provider;
  provider.addListener(shared_from_this());
}

void EPGManager::unregisterProvider(ChannelListProvider& provider) {
  provider.removeListener(this);
  if (&provider == channelProvider_) channelProvider_ = nullptr;
}

void EPGManager::addListener(const std::shared_ptr<ChannelListListenerInterface>& listener) {
  if (!listener) return;
  for (const auto& held : listeners_) {
    if (held.lock() == listener) return;
  }
  listeners_.push_back(listener);
}

void EPGManager::removeListener(const ChannelListListenerInterface* listener) {
  // Expired entries are swept out along with the one that was asked for.
  std::erase_if(listeners_, [listener](const auto& held) { return held.expired() || held.lock().get() == listener; });
}

void EPGManager::setChannelView(std::optional<std::vector<Id>> channelView) {
  auto view = std::move(channelView).value_or(std::vector<Id>{});
  // An absent view and an empty one are the same and mean all channels. The first call rebuilds
  // even for an empty view, since `viewSet_` is still false. An unchanged view starts no loading,
  // so the end of loading is announced here at once.
  if (viewSet_ && view == channelView_) {
    finishLoading();
    return;
  }
  channelView_ = std::move(view);
  viewSet_ = true;
  rebuild();
}

void EPGManager::rebuild() {
  // Walks a copy, because a listener may add or remove listeners while it is being called.
  for (const auto& held : std::vector(listeners_)) {
    if (auto* view = dynamic_cast<EPGView*>(held.lock().get())) view->rebuild();
  }
  // Channels and chunks go, while the programmes in `epgEvents_` stay cached by channel id. The
  // list has to be delivered again, up to `channelStopped`, before there are chunks to load.
  channels_.clear();
  epgChunks_.clear();
}

bool EPGManager::inView(const SharedRecord& channel) const {
  if (channelView_.empty()) return true;
  const auto id = channelId(channel);
  return id && std::find(channelView_.begin(), channelView_.end(), *id) != channelView_.end();
}

void EPGManager::publishChannelEvent(const SharedRecord& channel,
                                     void (ChannelListListenerInterface::*event)(const SharedRecord&)) {
  // A channel outside the view is still kept in `channels_`; only its announcement is held back.
  if (!inView(channel)) return;
  for (const auto& held : std::vector(listeners_)) {
    if (const auto listener = held.lock()) ((*listener).*event)(channel);
  }
}

void EPGManager::channelAdded(const SharedRecord& channel) {
  if (!channel) return;
  channels_.push_back(channel);
  publishChannelEvent(channel, &ChannelListListenerInterface::channelAdded);
}

void EPGManager::channelLost(const SharedRecord& channel) {
  if (!channel) return;
  // The record may arrive as another object, so equal content counts as a match too.
  const auto found = std::find_if(channels_.begin(), channels_.end(),
                                  [&](const SharedRecord& held) { return held == channel || *held == *channel; });
  if (found != channels_.end()) channels_.erase(found);
  publishChannelEvent(channel, &ChannelListListenerInterface::channelLost);
  // The chunks are not touched: the positions behind the lost channel shift, and the next window
  // refresh sees that from the changed ids.
  if (const auto id = channelId(channel)) epgEvents_.erase(*id);
}

void EPGManager::channelModified(const SharedRecord& channel) {
  const auto id = channelId(channel);
  if (!id) return;
  for (auto& held : channels_) {
    // Replaced in place, so the channel keeps its spot in the list; a new number takes effect when
    // `availableChannels` sorts next.
    if (channelId(held) == id) held = channel;
  }
  publishChannelEvent(channel, &ChannelListListenerInterface::channelModified);
}

void EPGManager::channelStopped() {
  // Every listener hears the end of the list, also under a channel view: the screen sets its day
  // switcher then.
  for (const auto& held : std::vector(listeners_)) {
    if (const auto listener = held.lock()) listener->channelStopped();
  }
  // Has to precede the window's refresh below, which can only find chunks that exist.
  createChunks();
  const auto view = epgView();
  if (!view) return;
  const auto times = view->getVisibleTimeRange();
  const auto rows = view->getVisibleChannels();
  if (!times || !rows) return;
  const auto available = static_cast<int>(availableChannels().size());
  EPGDataWindow::Options options;
  options.channelStart = rows->first;
  options.channelCount = std::min(rows->second, available);
  // Widened by an hour on each side: a screen showing 18:00 to 20:00 asks for 17:00 to 21:00.
  options.timeStart = times->first - kMarginSeconds;
  options.timeEnd = times->second + kMarginSeconds;
  options.listener = view;
  createDataWindow(options)->refreshData();
}

void EPGManager::createChunks() {
  const auto count = static_cast<int>(channels_.size());
  if (count == 0) return;
  // Chunks are matched by start time and first position, so a repeated list end keeps loaded ones.
  // Comparing doubles exactly works because each run repeats the same additions from `startAt_`.
  std::map<std::pair<double, int>, EPGChunk*> existing;
  for (const auto& chunk : epgChunks_) existing[{chunk->timeStart, chunk->channelStart}] = chunk.get();
  // The end is included, so one more slot starts at `endAt_`. Without a clock change, four days
  // give 12 slots and that one makes 13; 20 channels form groups of 8, 8 and 4, hence 39 chunks.
  for (double t = startAt_; t <= endAt_; t += kChunkSeconds) {
    for (int j = 1; j <= count; j += settings::kChunkChannels) {
      const int channelCount = std::min(settings::kChunkChannels, count - j + 1);
      const auto found = existing.find({t, j});
      if (found == existing.end()) {
        epgChunks_.push_back(std::make_shared<EPGChunk>(EPGChunk{t, t + kChunkSeconds, j, channelCount, {}}));
        continue;
      }
      // A group that the list has grown into must load its new channels too.
      if (found->second->channelCount < channelCount) {
        found->second->channelCount = channelCount;
        found->second->lastDownloaded.reset();
      }
    }
  }
}

std::vector<SharedRecord> EPGManager::availableChannels() const {
  std::vector<SharedRecord> out;
  if (channelView_.empty()) {
    out = channels_;
  } else {
    // Ids of the view that are not in the list are left out, and a repeated id adds its channel
    // once. The view's own order does not survive the sort below.
    for (const auto& id : channelView_) {
      const auto found =
          std::find_if(channels_.begin(), channels_.end(), [&](const SharedRecord& c) { return channelId(c) == id; });
      if (found != channels_.end() && std::find(out.begin(), out.end(), *found) == out.end()) out.push_back(*found);
    }
  }
  // The rows of the grid stand in channel-number order, and positions name rows. Each number is read
  // once: comparing records reads two members a time, and the list holds hundreds.
  std::vector<std::pair<std::optional<double>, SharedRecord>> keyed;
  keyed.reserve(out.size());
  // `std::move` is only a cast here, so the pointer is still intact while the number is read,
  // whichever argument is evaluated first.
  for (auto& channel : out) keyed.emplace_back(Record(*channel).number("lcn"), std::move(channel));
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return lcnBefore(a.first, b.first); });
  for (std::size_t i = 0; i < keyed.size(); ++i) out[i] = std::move(keyed[i].second);
  return out;
}

void EPGManager::getChunksForDataWindow(const EPGDataWindow& window) {
  // Only the latest refresh counts as showing; the sweep spares these chunks and measures its
  // envelope by them.
  currentChunks_.clear();
  const double time = now();
  std::optional<std::vector<SharedRecord>> available;
  for (const auto& chunk : std::vector(epgChunks_)) {
    // Ends are one past the last position: a chunk at 1 with 8 channels spans 1 to 9 and does not
    // touch a window that starts at 9.
    const bool current = spansOverlap(chunk->channelStart, chunk->channelStart + chunk->channelCount,
                                      window.channelStart(), window.channelStart() + window.channelCount()) &&
                         spansOverlap(chunk->timeStart, chunk->timeEnd, window.timeStart(), window.timeEnd());
    if (!current) continue;
    currentChunks_.push_back(chunk);
    // One list for all the chunks of the window.
    if (!available) available = availableChannels();
    auto channels = channelsOf(*chunk, *available);
    // The limit itself is still fresh: a chunk 600 seconds old is kept, an older one is asked for
    // again.
    const bool stale = !chunk->lastDownloaded || time - *chunk->lastDownloaded > kRefreshSeconds;
    // A channel added, lost or renumbered since moves others onto the chunk's positions.
    if (stale || EPGDataRequest::idsOf(channels) != chunk->channels) sendRequest(chunk, std::move(channels));
  }
}

void EPGManager::prepareRequest(const EPGChunkPtr& chunk) { prepareRequest(chunk, availableChannels()); }

void EPGManager::prepareRequest(const EPGChunkPtr& chunk, const std::vector<SharedRecord>& available) {
  sendRequest(chunk, channelsOf(*chunk, available));
}

std::vector<SharedRecord> EPGManager::channelsOf(const EPGChunk& chunk, const std::vector<SharedRecord>& available) {
  std::vector<SharedRecord> channels;
  // One position past the group: each request also carries the next group's first channel.
  for (int position = chunk.channelStart; position <= chunk.channelStart + chunk.channelCount; ++position) {
    if (position >= 1 && position <= static_cast<int>(available.size())) channels.push_back(available[position - 1]);
  }
  return channels;
}

void EPGManager::sendRequest(const EPGChunkPtr& chunk, std::vector<SharedRecord> channels) {
  if (channels.empty()) return;
  auto request = epgProvider_->createRequest(std::move(channels), chunk->timeStart, chunk->timeEnd);
  if (!request) return;
  // Listener and chunk go in before `start`, since the request copies itself there and later
  // settings would miss the reply.
  request->setListener(shared_from_this());
  request->setEpgChunk(chunk);
  request->start(lifetime_);
}

EPGDataWindowPtr EPGManager::createDataWindow(const EPGDataWindow::Options& options) {
  auto window = std::make_shared<EPGDataWindow>(options);
  // The current view takes precedence over the listener in the options, which stays only when
  // there is no view.
  window->setListener(epgView());
  window->setEpgManager(shared_from_this());
  dataWindows_.push_back(window);
  return window;
}

void EPGManager::updateDataWindow() {
  const auto view = epgView();
  if (!view || dataWindows_.empty()) return;
  const auto times = view->getVisibleTimeRange();
  const auto rows = view->getVisibleChannels();
  if (!times || !rows) return;
  // The newest window is moved to what shows now, this time without the margin of the first one.
  const auto& window = dataWindows_.back();
  window->setChannelRange(rows->first, rows->second);
  window->setTimeRange(times->first, times->second);
  window->refreshData();
}

void EPGManager::gotDataChunk(const EPGEventMap& epgEvents) {
  // Merging comes first so that the view finds the new programmes when it hears of them.
  // Recordings come last: the merged programmes are new objects that carry none yet.
  const auto changes = mergeEvents(epgEvents);
  if (const auto view = epgView()) {
    for (const auto& change : changes) view->epgDataChanged(change, change.startTime, change.endTime);
  }
  finishLoading();
  npvrDataChanged();
}

void EPGManager::requestFailed(int statusCode, const std::string& body) {
  Log::warning("EPGManager: connection error: " + std::to_string(statusCode));
  handleError_(statusCode, body);
}

std::vector<EPGChange> EPGManager::mergeEvents(const EPGEventMap& epgEvents) {
  std::vector<EPGChange> changes;
  for (const auto& [id, fresh] : epgEvents) {
    const auto found = epgEvents_.find(id);
    if (found == epgEvents_.end()) {
      if (fresh.empty()) {
        Log::info("No EPG events available for channel ID: " + id.str());
        continue;
      }
      epgEvents_[id] = fresh;
      // The first list is stored as it came; its ends give the changed span, so replies are taken
      // to be in time order.
      changes.push_back({id, fresh.front()->startAt, fresh.back()->endAt});
      continue;
    }
    const auto& cached = found->second;
    std::vector<EPGEventPtr> merged;
    merged.reserve(cached.size() + fresh.size());
    std::optional<std::size_t> first;
    std::size_t last = 0;
    const auto appendFresh = [&](const EPGEventPtr& event) {
      if (!first) first = merged.size();
      last = merged.size();
      merged.push_back(event);
    };
    std::size_t n = 0;
    std::size_t c = 0;
    // Merges two lists in time order, where a fresh programme displaces each cached one it
    // overlaps. With 10:00-11:00, 11:00-12:00 and 12:00-13:00 cached, a fresh 10:30-11:30 skips
    // the first two, is appended before the third, and reports 10:30 to 11:30 as changed.
    while (n < fresh.size() && c < cached.size()) {
      const auto& next = fresh[n];
      const auto& old = cached[c];
      if (next->overlaps(*old)) {
        ++c;  // replaced; the new programme may replace the next cached one too
      } else if (next->startAt <= old->startAt) {
        appendFresh(next);
        ++n;
      } else {
        merged.push_back(old);
        ++c;
      }
    }
    for (; n < fresh.size(); ++n) appendFresh(fresh[n]);
    for (; c < cached.size(); ++c) merged.push_back(cached[c]);
    // An empty fresh list leaves the cached programmes as they were and reports no change.
    if (first) changes.push_back({id, merged[*first]->startAt, merged[last]->endAt});
    // Stored last, because `cached` refers to this same vector.
    found->second = std::move(merged);
  }
  return changes;
}

std::optional<EPGEventCursor> EPGManager::getIterator(const Id& channelId, std::optional<double> startTime) const {
  const auto* events = getChannelById(channelId);
  if (!events) return std::nullopt;
  return getIterator(*events, startTime);
}

EPGEventCursor EPGManager::getIterator(std::vector<EPGEventPtr> events, std::optional<double> startTime) {
  std::size_t offset = 0;
  if (startTime) {
    const auto found = std::find_if(events.begin(), events.end(), [t = *startTime](const EPGEventPtr& event) {
      // The end is exclusive: at 11:00 the programme from 10:00 to 11:00 no longer matches and the
      // one starting then does. A time in no programme leaves the cursor at the first one.
      return event->startAt <= t && t < event->endAt;
    });
    if (found != events.end()) offset = static_cast<std::size_t>(found - events.begin());
  }
  return {std::move(events), offset};
}

// The pointer leads into the cache itself, so it must not be kept across `channelLost`, which
// erases the channel's entry.
const std::vector<EPGEventPtr>* EPGManager::getChannelById(const Id& channelId) const {
  const auto found = epgEvents_.find(channelId);
  return found == epgEvents_.end() ? nullptr : &found->second;
}

void EPGManager::clearCache() {
  if (memoryInUseKb_() <= settings::kMemoryLimitKb) return;
  // Oldest loads first; unloaded chunks go last, where the walk skips them.
  std::stable_sort(epgChunks_.begin(), epgChunks_.end(), [](const EPGChunkPtr& a, const EPGChunkPtr& b) {
    if (!a->lastDownloaded || !b->lastDownloaded) return a->lastDownloaded.has_value() && !b->lastDownloaded;
    return *a->lastDownloaded < *b->lastDownloaded;
  });
  const double time = now();
  for (const auto& chunk : epgChunks_) {
    if (!chunk->lastDownloaded) continue;
    // In this order the remaining chunks are at least as recent or not loaded, so the walk can end
    // here.
    if (time - *chunk->lastDownloaded <= kSweepSpareSeconds) break;
    if (std::find(currentChunks_.begin(), currentChunks_.end(), chunk) != currentChunks_.end()) continue;
    evict(*chunk);
  }
}

void EPGManager::evict(EPGChunk& chunk) {
  // Without its stamp the chunk is requested again when a window next touches it. The programmes
  // stay in `epgEvents_`, and only cells are dropped below.
  chunk.lastDownloaded.reset();
  const auto view = epgView();
  auto* grid = view ? view->grid() : nullptr;
  if (!grid) return;
  // The envelope of what shows: cells inside it stay, wherever their chunk lies.
  std::optional<double> min, max;
  std::optional<int> channelMin, channelMax;
  for (const auto& current : currentChunks_) {
    min = std::min(min.value_or(current->timeStart), current->timeStart);
    max = std::max(max.value_or(current->timeEnd), current->timeEnd);
    channelMin = std::min(channelMin.value_or(current->channelStart), current->channelStart);
    // One past the group's last position. Chunks at 1 and 9 with 8 channels each give an envelope
    // from 1 to 17, and the test below counts row 17 as inside.
    const int end = current->channelStart + current->channelCount;
    channelMax = std::max(channelMax.value_or(end), end);
  }
  // Runs one row past the group, just as the chunk's request reached one channel further.
  for (int row = chunk.channelStart; row <= chunk.channelStart + chunk.channelCount; ++row) {
    auto* bar = grid->epgGridBar(row);
    if (!bar) continue;
    if (channelMin && *channelMin <= row && row <= *channelMax) {
      // `min` and `max` are set together with `channelMin`, so they hold values whenever this
      // branch runs.
      bar->deleteEvents(chunk.timeStart, chunk.timeEnd, *min, *max);
    } else {
      bar->deleteEvents(chunk.timeStart, chunk.timeEnd);
    }
  }
}

void EPGManager::npvrDataChanged(const NpvrDataChange& /*change*/) {
  const auto byChannel = npvr_ ? npvr_->aggregateByChannel() : std::map<Id, std::vector<NpvrRecordingPtr>>{};
  static const std::vector<NpvrRecordingPtr> kNone;
  // Visits channels without recordings too, so that recordings deleted since the last call leave
  // their programmes.
  for (const auto& [id, events] : epgEvents_) {
    const auto found = byChannel.find(id);
    mergeWithNpvrData(id, found == byChannel.end() ? kNone : found->second);
  }
  // The old set is taken out before the new one is filled; comparing the two below finds the
  // channels that have lost their last recording.
  auto previous = std::exchange(channelsWithRecordings_, {});
  for (const auto& [id, data] : byChannel) channelsWithRecordings_.insert(id);
  const auto view = epgView();
  auto* grid = view ? view->grid() : nullptr;
  if (!grid) return;
  if (byChannel.empty()) {
    grid->clearNpvrData();
    return;
  }
  for (const auto& [id, data] : byChannel) grid->updateNpvrData(id, data);
  // A channel whose recordings have all gone is not in the map; its cells still lose their badges.
  for (const auto& id : previous) {
    if (!byChannel.contains(id)) grid->updateNpvrData(id, kNone);
  }
}

void EPGManager::mergeWithNpvrData(const Id& channelId, const std::vector<NpvrRecordingPtr>& data) {
  const auto found = epgEvents_.find(channelId);
  if (found == epgEvents_.end()) return;
  std::unordered_map<Id, NpvrRecordingPtr> byEvent;
  for (const auto& recording : data) {
    if (const auto epgId = Record(*recording).id("epg_id")) byEvent[*epgId] = recording;  // the last one wins
  }
  for (const auto& event : found->second) {
    // A programme without an id can match no recording and ends up with none.
    const auto match = event->id ? byEvent.find(*event->id) : byEvent.end();
    // A recording that has gone leaves its programme.
    event->npvrData = match == byEvent.end() ? nullptr : match->second;
  }
}

}  // namespace ostrel
