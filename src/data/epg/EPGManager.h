#pragma once
// The data model behind the programme guide. It keeps the channels the guide shows, divides the
// guide's days and channels into chunks of 8 hours by 8 channels, loads the chunks that the visible
// part of the grid touches, merges the programmes into a cache per channel, reports what changed to
// the screen, puts the subscriber's recordings on their programmes, and every 120 s, while memory
// runs high, frees the screen's cells of chunks out of view.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/epg/EPGChunk.h"
#include "data/epg/EPGDataListenerInterface.h"
#include "data/epg/EPGDataProviderInterface.h"
#include "data/epg/EPGDataRequest.h"
#include "data/epg/EPGDataWindow.h"
#include "data/epg/EPGEventCursor.h"
#include "data/epg/EPGView.h"
#include "data/providers/ChannelListListenerInterface.h"
#include "data/providers/ChannelListProvider.h"
#include "data/providers/NpvrDataListenerInterface.h"
#include "engine/FrameQueue.h"
#include "engine/Timer.h"
#include "helpers/Id.h"
#include "helpers/Lifetime.h"
#include "helpers/Time.h"

namespace ostrel {

class NpvrDataProvider;

class EPGManager : public ChannelListListenerInterface,
                   public EPGDataRequest::Listener,
                   public NpvrDataListenerInterface,
                   public std::enable_shared_from_this<EPGManager> {
public:
  struct Setup {
    Time::Now now;                               // the wall clock
    std::function<std::size_t()> memoryInUseKb;  // the application's own data; default: the host's measure
    // The error handler of failed requests: shows what the status and body mean. Default: the
    // application's error handler.
    std::function<void(int status, const std::string& body)> handleError;
    std::shared_ptr<NpvrDataProvider> npvr;  // the recordings, when there are any
  };

  // Fixes the guide's range from today's date, starts the sweep and asks for the recordings.
  static std::shared_ptr<EPGManager> create(Setup setup);
  ~EPGManager() override;
  EPGManager(const EPGManager&) = delete;
  EPGManager& operator=(const EPGManager&) = delete;

  // The channel list.
  void registerProviders(ChannelListProvider& provider);
  void unregisterProvider(ChannelListProvider& provider);
  [[nodiscard]] ChannelListProvider* channelProvider() const { return channelProvider_; }

  // The screens that hear the channel list through the manager.
  void addListener(const std::shared_ptr<ChannelListListenerInterface>& listener);
  void removeListener(const ChannelListListenerInterface* listener);

  void setEpgView(const std::shared_ptr<EPGView>& view) { epgView_ = view; }
  [[nodiscard]] std::shared_ptr<EPGView> epgView() const { return epgView_.lock(); }

  // The channels to show (none or empty: all); a different view rebuilds the guide.
  void setChannelView(std::optional<std::vector<Id>> channelView);
  void rebuild();

  // ChannelListListenerInterface.
  void channelAdded(const SharedRecord& channel) override;
  void channelLost(const SharedRecord& channel) override;
  void channelModified(const SharedRecord& channel) override;
  void channelStopped() override;
  [[nodiscard]] const std::vector<SharedRecord>& channels() const override { return channels_; }

  // Chunks and data windows.
  void createChunks();
  void getChunksForDataWindow(const EPGDataWindow& window);
  void prepareRequest(const EPGChunkPtr& chunk);
  // The same with the positions' channels already at hand.
  void prepareRequest(const EPGChunkPtr& chunk, const std::vector<SharedRecord>& available);
  EPGDataWindowPtr createDataWindow(const EPGDataWindow::Options& options);
  void updateDataWindow();
  // The channels that positions name (from 1): those of the view, else all, in `lcn` order.
  [[nodiscard]] std::vector<SharedRecord> availableChannels() const;

  // Replies and the cache.
  void gotDataChunk(const EPGEventMap& epgEvents) override;
  void requestFailed(int statusCode, const std::string& body) override;
  // One reply a frame: a fling's data window asks for several chunks at once, and each reply
  // brings hundreds of programmes and the cells of those in view.
  void handleReply(std::function<void()> handle) override { replies_.post(std::move(handle)); }
  std::vector<EPGChange> mergeEvents(const EPGEventMap& epgEvents);
  // A cursor from the programme that holds startTime (else from the first); none for an id
  // without programmes.
  [[nodiscard]] std::optional<EPGEventCursor> getIterator(const Id& channelId, std::optional<double> startTime) const;
  [[nodiscard]] static EPGEventCursor getIterator(std::vector<EPGEventPtr> events, std::optional<double> startTime);
  [[nodiscard]] const std::vector<EPGEventPtr>* getChannelById(const Id& channelId) const;

  // The memory sweep.
  void clearCache();

  // Recordings.
  void npvrDataChanged(const NpvrDataChange& change = {}) override;
  void mergeWithNpvrData(const Id& channelId, const std::vector<NpvrRecordingPtr>& data);

  // The guide's range: yesterday's local midnight to three days after today's (epoch seconds).
  [[nodiscard]] double startAt() const { return startAt_; }
  [[nodiscard]] double endAt() const { return endAt_; }
  [[nodiscard]] const std::vector<EPGChunkPtr>& epgChunks() const { return epgChunks_; }
  [[nodiscard]] const std::vector<EPGChunkPtr>& currentChunks() const { return currentChunks_; }
  [[nodiscard]] const std::vector<EPGDataWindowPtr>& dataWindows() const { return dataWindows_; }
  [[nodiscard]] const std::vector<Id>& channelView() const { return channelView_; }

private:
  explicit EPGManager(Setup setup);
  void start();
  void publishChannelEvent(const SharedRecord& channel,
                           void (ChannelListListenerInterface::*event)(const SharedRecord&));
  [[nodiscard]] bool inView(const SharedRecord& channel) const;
  [[nodiscard]] double now() const { return now_(); }
  void evict(EPGChunk& chunk);
  // The available channels at the chunk's positions, and the next group's first.
  [[nodiscard]] static std::vector<SharedRecord> channelsOf(const EPGChunk& chunk,
                                                            const std::vector<SharedRecord>& available);
  void sendRequest(const EPGChunkPtr& chunk, std::vector<SharedRecord> channels);

  Time::Now now_;
  std::function<std::size_t()> memoryInUseKb_;
  std::function<void(int, const std::string&)> handleError_;
  std::shared_ptr<NpvrDataProvider> npvr_;
  std::shared_ptr<EPGDataProviderInterface> epgProvider_;

  double startAt_ = 0;
  double endAt_ = 0;
  std::vector<std::weak_ptr<ChannelListListenerInterface>> listeners_;
  std::vector<SharedRecord> channels_;
  std::vector<Id> channelView_;
  bool viewSet_ = false;
  std::vector<EPGChunkPtr> epgChunks_;
  std::vector<EPGChunkPtr> currentChunks_;
  std::vector<EPGDataWindowPtr> dataWindows_;
  std::unordered_map<Id, std::vector<EPGEventPtr>> epgEvents_;
  // Channels whose cells were last given recordings, so that one whose recordings all went hears it.
  std::unordered_set<Id> channelsWithRecordings_;
  // Not owned: the registry owns the channel list for the whole run.
  ChannelListProvider* channelProvider_ = nullptr;
  std::weak_ptr<EPGView> epgView_;
  TimerPtr timer_;
  FrameQueue replies_;
  Lifetime lifetime_;
};

}  // namespace ostrel
