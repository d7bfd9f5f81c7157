#pragma once
// The common menu entry: a stretchable background, an icon at the left and a one-line label that
// widens the entry while its text does not fit.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "widgets/TextContainer.h"
#include "widgets/carousels/CarouselIconItem.h"

namespace ostrel {

class CarouselButton : public CarouselIconItem {
public:
  [[nodiscard]] std::string_view className() const override { return "CarouselButton"; }

  void initialize(const Record& options) override;
  void applyDimensions() override;
  void destroy() override;

  // A missing text keeps the old one; the entry widens at its next layout pass.
  void setText(std::optional<std::string_view> text);
  // Shows an icon; once one has arrived it stays until updateIcon changes it.
  void setIcon(std::optional<std::string> name, std::optional<std::string> fallback = std::nullopt);
  // Replaces the icon when the name differs.
  void updateIcon(std::optional<std::string> name, std::optional<std::string> fallback = std::nullopt);

  [[nodiscard]] const TextContainerPtr& textBox() const { return textBox_; }
  [[nodiscard]] const std::string& iconTextureName() const { return iconTextureName_; }
  [[nodiscard]] const TexturePtr& iconTexture() const { return iconTexture_; }
  // Pixels by which the background has widened for its texts.
  [[nodiscard]] double widening() const { return widening_; }

  bool shouldExpand = true;

protected:
  [[nodiscard]] std::shared_ptr<Deck> defaultDeck() const override;
  // The label's options; a two-line entry makes room for its second line.
  [[nodiscard]] virtual nlohmann::json labelOptions(const Record& options) const;
  // The background grows right by `extra` pixels, when that is more than it has grown already.
  void widenBy(double extra);
  // Widens for a text that had to expand: its box then runs to the text's end, and the background
  // reaches past that by the icon's margin.
  void widenFor(const TextContainer& text);
  // Puts the icon and the texts at their pixel offsets for the background's scale now.
  virtual void placeDecorations();
  void setTextsVisible(bool visible) override;

private:
  void releaseIcon();

  TextContainerPtr textBox_;
  std::string iconTextureName_;
  std::optional<std::string> iconRequest_;  // the key whose reference the icon holds
  TexturePtr iconTexture_;
  int iconGeneration_ = 0;  // an icon that arrives for an earlier request is dropped
  double widening_ = 0;
};

using CarouselButtonPtr = std::shared_ptr<CarouselButton>;

}  // namespace ostrel
