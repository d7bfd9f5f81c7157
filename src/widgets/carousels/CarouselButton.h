#pragma once
// The common menu entry: a stretchable background, an icon at the left and a one-line label that
// widens the entry while its text does not fit. The active and inactive states show the entry's
// default image; an inactive entry, a list behind an open sub-level, hides its label.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "widgets/TextContainer.h"
#include "widgets/carousels/CarouselItem.h"

namespace ostrel {

class CarouselButton : public CarouselItem {
public:
  [[nodiscard]] std::string_view className() const override { return "CarouselButton"; }

  void initialize(const Record& options) override;
  void calculateDimensions() override;
  void applyDimensions() override;
  void destroy() override;

  // A missing text keeps the old one; the entry widens at its next layout pass.
  void setText(std::optional<std::string_view> text);
  // Shows an icon; once one has arrived it stays until updateIcon changes it.
  void setIcon(std::optional<std::string> name, std::optional<std::string> fallback = std::nullopt);
  // Replaces the icon when the name differs.
  void updateIcon(std::optional<std::string> name, std::optional<std::string> fallback = std::nullopt);

  void onActiveState() override;
  void onInactiveState() override;
  void onFocusedState() override;

  [[nodiscard]] const TextContainerPtr& textBox() const { return textBox_; }
  [[nodiscard]] const PropPtr& icon() const { return icon_; }
  [[nodiscard]] const std::string& iconTextureName() const { return iconTextureName_; }
  [[nodiscard]] const TexturePtr& iconTexture() const { return iconTexture_; }
  // Pixels by which the background has widened for its texts.
  [[nodiscard]] double widening() const { return widening_; }

  bool shouldExpand = true;
  double iconWidth = 0;
  double iconHeight = 0;
  double iconOffsetTop = 0;
  double iconOffsetLeft = 0;
  double labelOffsetX = 0;

protected:
  [[nodiscard]] std::shared_ptr<Deck> defaultDeck() const override;
  // The label's options; a two-line entry makes room for its second line.
  [[nodiscard]] virtual nlohmann::json labelOptions(const Record& options) const;
  // Attaches a text of the entry at labelOffsetX, which lays it out and may widen it.
  void placeText(TextContainer& text);
  // The background grows right by `extra` pixels, when that is more than it has grown already.
  void widenBy(double extra);
  // Widens for a text that had to expand: its box then runs to the text's end, and the background
  // reaches past that by the icon's margin.
  void widenFor(const TextContainer& text);
  // Puts the icon and the texts at their pixel offsets for the background's scale now.
  virtual void placeDecorations();
  // Texts show in the active and focused states and hide in the inactive one.
  virtual void setTextsVisible(bool visible);
  // Whether the entry stands in a carousel whose pitch is resolved: only then is it laid out.
  [[nodiscard]] bool inPlacedCarousel() const;

private:
  void releaseIcon();

  LayoutValue iconWidthDefault = 0.0;
  LayoutValue iconHeightDefault = 0.0;
  LayoutValue iconOffsetTopDefault = 0.0;
  LayoutValue iconOffsetLeftDefault = 0.0;
  LayoutValue labelOffsetXDefault = 0.0;

  TextContainerPtr textBox_;
  PropPtr icon_;
  std::string iconTextureName_;
  std::optional<std::string> iconRequest_;  // the key whose reference the icon holds
  TexturePtr iconTexture_;
  int iconGeneration_ = 0;  // an icon that arrives for an earlier request is dropped
  double widening_ = 0;
};

using CarouselButtonPtr = std::shared_ptr<CarouselButton>;

}  // namespace ostrel
