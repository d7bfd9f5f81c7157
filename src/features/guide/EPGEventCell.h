#pragma once
// One programme cell of the guide's grid: a stretchable box with the programme's title, drawn from
// one of two texture sets (recordable or not) by its state, with up to two badges at its right end,
// catch-up left of recording. Every cell shares one nine-patch and, per kind and state, one texture,
// and every title shares the glyph atlas, so a screen of cells is a handful of draw calls.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/epg/EPGEvent.h"
#include "features/guide/CatchupStateIcon.h"
#include "features/guide/NpvrStateIcon.h"
#include "helpers/Time.h"
#include "ui/Widget.h"
#include "widgets/TextContainer.h"

namespace ostrel {

class EPGEventCell : public Widget {
public:
  // Left and right, the cell keeps this gap to its neighbours.
  static constexpr double kGapPx = 1;

  [[nodiscard]] std::string_view className() const override { return "EPGEvent"; }

  void initialize(const Record& options) override;
  void applyDimensions() override;
  void destroy() override;

  void onActiveState() override;
  void onFocusedState() override;
  void onInactiveState() override;

  // The programme this cell shows, with its catch-up badge decided against `now`.
  void setEvent(const EPGEventPtr& event, double now);
  // Makes a detached cell ready for another programme: it lets go of its programme and takes its
  // badges off, keeping them for the next programme that needs them.
  void recycle();
  [[nodiscard]] const EPGEventPtr& event() const { return event_; }
  // The programme record with its times, id and recording: what UPDATE and the side bar carry.
  [[nodiscard]] nlohmann::json epgData() const;

  void updateNpvrData(const NpvrRecordingPtr& recording);
  void clearNpvrData();
  void pushNotificationIcon(const std::shared_ptr<EPGIcon>& icon);
  void popNotificationIcon(const std::shared_ptr<EPGIcon>& icon = nullptr);
  void updateIconPositions();

  [[nodiscard]] bool isSelected() const { return state() == FOCUSED_STATE; }
  [[nodiscard]] bool isRecordable() const { return recordable_; }
  [[nodiscard]] const std::shared_ptr<CatchupStateIcon>& catchupStateIcon() const { return catchupIcon_; }
  [[nodiscard]] const std::shared_ptr<NpvrStateIcon>& npvrStateIcon() const { return npvrIcon_; }
  [[nodiscard]] const std::vector<std::shared_ptr<EPGIcon>>& notificationIcons() const { return icons_; }
  // The title, a child that the layout exposes.
  [[nodiscard]] std::shared_ptr<TextContainer> label() const { return exposed<TextContainer>("label"); }

protected:
  [[nodiscard]] std::shared_ptr<Deck> defaultDeck() const override;

private:
  void showTexture(int state);
  // The label, looked up among the exposed children once.
  TextContainer* title();
  void updateCatchupState(double now);
  void placeLabel();

  EPGEventPtr event_;
  bool recordable_ = false;
  Record options_;
  nlohmann::json optionsCopy_;
  // The texture of each kind and state, once shown.
  std::array<TexturePtr, 6> textures_;
  std::shared_ptr<TextContainer> title_;
  std::shared_ptr<CatchupStateIcon> catchupIcon_;
  std::shared_ptr<NpvrStateIcon> npvrIcon_;
  std::vector<std::shared_ptr<EPGIcon>> icons_;
  // Badges taken off by recycle, put on again before any is built from its layout.
  std::shared_ptr<CatchupStateIcon> spareCatchupIcon_;
  std::shared_ptr<NpvrStateIcon> spareNpvrIcon_;
};

using EPGEventCellPtr = std::shared_ptr<EPGEventCell>;

}  // namespace ostrel
