#pragma once
// A part of the guide that a screen wants programmes for: a range of channel positions and a span
// of time. Refreshing it asks its manager for the chunks it touches.

#include <memory>

#include "data/epg/EPGDataListenerInterface.h"

namespace ostrel {

class EPGManager;

class EPGDataWindow {
public:
  struct Options {
    int channelStart = 0;  // position from 1; 0 when absent
    int channelCount = 0;
    double timeStart = 0;  // epoch seconds
    double timeEnd = 0;
    std::shared_ptr<EPGDataListenerInterface> listener;
  };

  EPGDataWindow() = default;
  explicit EPGDataWindow(const Options& options);

  void setChannelRange(int start, int count);
  void setTimeRange(double timeStart, double timeEnd);
  // A listener that is none keeps the one the window has.
  void setListener(const std::shared_ptr<EPGDataListenerInterface>& listener);
  void setEpgManager(const std::shared_ptr<EPGManager>& manager) { epgManager_ = manager; }

  // Asks the manager for the chunks the window touches; false when it has no (living) manager.
  bool refreshData();

  [[nodiscard]] int channelStart() const { return channelStart_; }
  [[nodiscard]] int channelCount() const { return channelCount_; }
  [[nodiscard]] double timeStart() const { return timeStart_; }
  [[nodiscard]] double timeEnd() const { return timeEnd_; }
  [[nodiscard]] std::shared_ptr<EPGDataListenerInterface> listener() const { return listener_.lock(); }

private:
  int channelStart_ = 0;
  int channelCount_ = 0;
  double timeStart_ = 0;
  double timeEnd_ = 0;
  std::weak_ptr<EPGDataListenerInterface> listener_;
  std::weak_ptr<EPGManager> epgManager_;
};
using EPGDataWindowPtr = std::shared_ptr<EPGDataWindow>;

}  // namespace ostrel
