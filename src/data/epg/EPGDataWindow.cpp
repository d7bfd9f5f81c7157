/*
 * Holds the range of positions and times that a screen wants and passes itself to the manager on
 * refresh.
 */
#include "data/epg/EPGDataWindow.h"

#include "data/epg/EPGManager.h"

namespace ostrel {

EPGDataWindow::EPGDataWindow(const Options& options)
    : channelStart_(options.channelStart),
      channelCount_(options.channelCount),
      timeStart_(options.timeStart),
      timeEnd_(options.timeEnd) {
  setListener(options.listener);
}

void EPGDataWindow::setChannelRange(int start, int count) {
  channelStart_ = start;
  channelCount_ = count;
}

void EPGDataWindow::setTimeRange(double timeStart, double timeEnd) {
  timeStart_ = timeStart;
  timeEnd_ = timeEnd;
}

void EPGDataWindow::setListener(const std::shared_ptr<EPGDataListenerInterface>& listener) {
  if (listener) listener_ = listener;
}

bool EPGDataWindow::refreshData() {
  // Locked for each refresh, because the window holds its manager weakly: the manager owns its
  // windows, and a strong pointer back would form a cycle.
  const auto manager = epgManager_.lock();
  if (!manager) return false;
  manager->getChunksForDataWindow(*this);
  return true;
}

}  // namespace ostrel
