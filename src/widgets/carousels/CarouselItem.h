#pragma once
// One entry of a carousel: a widget with an image per state, each fetched the first time its state
// is entered and kept from then on. It hangs only from a carousel, whose strip it follows, and
// stands in the slot that the carousel computes for its index. It takes no touch itself, so every
// touch on it reaches its carousel.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/TreeNode.h"
#include "ui/Widget.h"

namespace ostrel {

class CarouselBase;

class CarouselItem : public Widget {
public:
  using ClickCallback = std::function<void(CarouselItem&)>;

  [[nodiscard]] std::string_view className() const override { return "CarouselItem"; }

  void initialize(const Record& options) override;
  // Only a carousel takes an entry; the links argument is not used.
  void attachTo(Widget& parent, std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt,
                std::optional<std::vector<Link>> attrLinks = std::nullopt) override;
  void applyDimensions() override;
  void destroy() override;

  void setHidden(bool shouldHide);
  [[nodiscard]] bool hidden() const;

  void onActiveState() override;
  void onInactiveState() override;
  void onFocusedState() override;

  // The image name of a state; a builder may change it before the state is first shown.
  void setTextureName(int state, std::string name);
  [[nodiscard]] const std::string& textureName(int state) const;
  // A texture a builder already holds, shown for that state without a fetch.
  void setTexture(int state, TexturePtr texture);
  [[nodiscard]] const TexturePtr& texture(int state) const;
  [[nodiscard]] const std::string& fallbackTextureName() const { return fallback_; }

  [[nodiscard]] std::shared_ptr<CarouselBase> carousel() const;

  // 0 until the entry joins a carousel, then its position there (from 1).
  int index = 0;
  // What a tap on the selected entry of a vertical list does.
  ClickCallback onClickCallback;
  // The node the entry stands for, where its list replaces the nodes it shows in place.
  TreeNodePtr dataSource;

protected:
  // The state image of the current state: the fetched one, else fetched now, else unchanged.
  void showStateImage();
  // The entry's offset along its carousel's axis, when the carousel's pitch is known.
  [[nodiscard]] std::optional<Vec2> slotLocation() const;

private:
  struct StateImage {
    std::string name;
    TexturePtr texture;
    bool requested = false;  // one cache reference taken, given back at destroy
  };
  StateImage* imageFor(int state);
  [[nodiscard]] const StateImage* imageFor(int state) const;

  std::string fallback_;
  StateImage active_;
  StateImage inactive_;
  StateImage focused_;
};

using CarouselItemPtr = std::shared_ptr<CarouselItem>;

}  // namespace ostrel
