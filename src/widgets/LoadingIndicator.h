#pragma once
// A spinner that turns one full turn a second about its centre until it is stopped. Layout files
// place it by class name; `shouldStart` makes it spin from the moment it is built.

#include <string>
#include <string_view>

#include "engine/Animation.h"
#include "engine/Quad.h"
#include "ui/Widget.h"

namespace ostrel {

class LoadingIndicator : public Widget {
public:
  static constexpr std::string_view kDefaultTexture = "img/shared/loader.png";

  [[nodiscard]] std::string_view className() const override { return "LoadingIndicator"; }

  void initialize(const Record& options) override;
  void applyDimensions() override;
  // Detached it stops turning; attached again it turns on if it was started.
  void attachTo(Widget& parent, std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt,
                std::optional<std::vector<Link>> attrLinks = std::nullopt) override;
  void detach() override;
  void destroy() override;

  void start();
  // Halts the turn where it is; with `removeWhenStopped` the indicator also leaves its parent.
  void stop();

  [[nodiscard]] bool isMoving() const { return isMoving_; }
  [[nodiscard]] bool shouldStop() const { return shouldStop_; }
  [[nodiscard]] const AnimationPtr& rotAction() const { return rotAction_; }
  [[nodiscard]] const PropPtr& spinner() const { return spinner_; }
  [[nodiscard]] const std::string& indicatorTextureName() const { return textureName_; }
  bool removeWhenStopped = false;

private:
  void turn();

  std::string textureName_;
  std::shared_ptr<Quad> quad_;
  PropPtr spinner_;
  AnimationPtr rotAction_;
  bool isMoving_ = false;
  bool shouldStop_ = false;
};

}  // namespace ostrel
