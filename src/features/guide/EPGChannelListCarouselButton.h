#pragma once
// One entry of the guide's channel column: the channel's logo, its number written with at least
// three digits, and its name, beside the channel's row of programmes.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "data/SharedRecord.h"
#include "helpers/Lifetime.h"
#include "widgets/TextContainer.h"
#include "widgets/carousels/CarouselItem.h"

namespace ostrel {

class EPGChannelListCarouselButton : public CarouselItem {
public:
  static constexpr std::string_view kFallbackLogo = "img/shared/channels_icons/favorites-tv-channels-active.png";

  [[nodiscard]] std::string_view className() const override { return "EPGChannelListCarouselButton"; }

  void initialize(const Record& options) override;
  void calculateDimensions() override;
  void applyDimensions() override;
  // An entry out of view holds no logo: it is asked for again when the entry comes back.
  void detach() override;
  // Out of view, holding the logo until `letGoOfLogo`, so that an entry that comes back soon shows it
  // at once; whether it holds one.
  bool detachKeepingLogo();
  // The package picture stands in for the logo again.
  void letGoOfLogo();
  // While the logo waits, an entry in view shows the package picture and asks for nothing; the logo
  // is asked for once it no longer waits.
  void setLogoWaits(bool waits);
  void destroy() override;

  // Takes the channel's record: number, name and logo.
  void setChannel(const SharedRecord& channel);
  [[nodiscard]] const SharedRecord& channel() const { return channel_; }
  [[nodiscard]] std::optional<Id> channelId() const;
  [[nodiscard]] std::string lcnText() const { return lcn_ ? lcn_->text() : std::string(); }
  [[nodiscard]] std::string nameText() const { return name_ ? name_->text() : std::string(); }
  [[nodiscard]] const std::shared_ptr<TextContainer>& lcnBox() const { return lcn_; }
  [[nodiscard]] const std::shared_ptr<TextContainer>& nameBox() const { return name_; }
  [[nodiscard]] const PropPtr& logo() const { return logo_; }
  [[nodiscard]] static std::string formatLcn(double lcn);

private:
  struct Place {
    LayoutValue width = 0.0, height = 0.0, left = 0.0, top = 0.0;
  };
  // A place resolved in pixels against the entry's size.
  struct Placed {
    double width = 0, height = 0, left = 0, top = 0;
  };
  static Place placeOf(const Record& options, std::string_view prefix);
  [[nodiscard]] Placed placed(const Place& place) const;
  // The places in pixels, resolved again only when a field they are resolved against has changed.
  void resolvePlaces();
  void loadLogo();
  void releaseLogo();
  void showIcon();

  SharedRecord channel_;
  PropPtr logo_;
  std::shared_ptr<TextContainer> lcn_;
  std::shared_ptr<TextContainer> name_;
  Place iconPlace_, lcnPlace_, namePlace_;
  // The texts' size: a share of their boxes' height, and at most `textSizeMost` against the entry's
  // width, so that on a squarer screen, whose entries are taller for their width, a name keeps the
  // room along the column that it has on a wide one.
  double lineHeight_ = 0;
  std::optional<LayoutValue> textSizeMost_;
  Placed placedIcon_, placedLcn_, placedName_;
  std::optional<std::array<double, 4>> placedFor_;  // the fields they were resolved against
  std::optional<std::string> icon_;                 // the package picture shown until the logo arrives
  std::optional<std::string> cover_;
  std::optional<std::string> logoRequest_;
  int logoGeneration_ = 0;
  bool logoShown_ = false;  // the logo asked for has arrived
  bool logoWaits_ = false;
  // The logo's request: let go with the logo, so that a logo whose entry has already scrolled past
  // when it arrives is not even decoded.
  Lifetime logoOwner_;
};

}  // namespace ostrel
