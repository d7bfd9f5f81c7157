#pragma once
// The guide screen. It binds its parts together (the grid follows the channel column vertically,
// the hour ruler follows the grid horizontally), turns the data model's channel events into
// column entries and grid rows that always stand side by side, hands programme changes to the
// rows, tells the data model which channels and hours show, and keeps the now-pointer.

#include <memory>
#include <optional>
#include <utility>

#include "data/epg/EPGManager.h"
#include "data/epg/EPGView.h"
#include "data/providers/ChannelListKeeper.h"
#include "engine/Timer.h"
#include "features/guide/EPGChannelListCarousel.h"
#include "features/guide/EPGDaySwitcher.h"
#include "features/guide/EPGDetails.h"
#include "features/guide/EPGGrid.h"
#include "features/guide/EPGGridDelegate.h"
#include "features/guide/EPGTimeBar.h"
#include "ui/Window.h"

namespace ostrel {

class EPGWindow : public Window, public EPGView, public EPGGridDelegate, public ChannelListKeeper {
public:
  static constexpr Seconds kTimePointerPeriod{10};
  static constexpr const char* kTitle = "EPG";
  static constexpr int kTimePointerStep = 2;

  EPGWindow();
  [[nodiscard]] std::string_view className() const override { return "EPGWindow"; }

  void setActive() override;
  void destroy() override;

  // Called at every opening: keeps the model, binds the parts the first time, shows the pointer.
  void setEpgManager(const std::shared_ptr<EPGManager>& manager);
  void setNow(Time::Now now) { now_ = std::move(now); }

  // EPGView.
  std::optional<std::pair<double, double>> getVisibleTimeRange() override;
  std::optional<std::pair<int, int>> getVisibleChannels() override;
  void rebuild() override;
  EPGGridView* grid() override { return gridWidget().get(); }
  void epgDataChanged(const EPGChange& change, double startTime, double endTime) override;

  // Channel events of the data model.
  void channelAdded(const SharedRecord& channel) override;
  void channelLost(const SharedRecord& channel) override;
  void channelModified(const SharedRecord& channel) override;
  void channelStopped() override;

  // EPGGridDelegate.
  void focusChannel(int index) override;
  void showDayAt(double instant) override;
  void positionTimePointer() override;
  void gridSettled() override;
  void programmeSelected(const EPGEventCell& cell) override;

  void clearTimePointer();
  [[nodiscard]] double calculateTimePointerPosition() const;
  [[nodiscard]] const WidgetPtr& timePointer() const { return timePointer_; }

  [[nodiscard]] std::shared_ptr<EPGGrid> gridWidget() const { return exposed<EPGGrid>("grid"); }
  [[nodiscard]] std::shared_ptr<EPGTimeBar> timeBar() const { return exposed<EPGTimeBar>("timeBar"); }
  [[nodiscard]] std::shared_ptr<EPGDaySwitcher> daySwitcher() const { return exposed<EPGDaySwitcher>("daySwitcher"); }
  [[nodiscard]] std::shared_ptr<EPGChannelListCarousel> channelListCarousel() const {
    return exposed<EPGChannelListCarousel>("channelListCarousel");
  }
  [[nodiscard]] std::shared_ptr<EPGDetails> epgDetails() const { return exposed<EPGDetails>("epgDetails"); }

private:
  void bindParts();
  void reattachTimePointer();
  [[nodiscard]] double now() const { return now_ ? now_() : 0; }
  void addRow(const SharedRecord& channel);

  std::weak_ptr<EPGManager> epgManager_;
  Time::Now now_;
  bool attrLinkEstablished_ = false;
  WidgetPtr timePointer_;
  TimerPtr timePointerTimer_;
};

}  // namespace ostrel
