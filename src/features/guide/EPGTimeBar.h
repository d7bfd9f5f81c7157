#pragma once
// The hour ruler above the guide's grid: one label per hour of the guide's range, on the grid's own
// time axis, scrolling with the grid. It also tells which span of time the view shows.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/guide/GuideTime.h"
#include "ui/Widget.h"
#include "widgets/TextContainer.h"

namespace ostrel {

class EPGTimeBar : public Widget {
public:
  static constexpr int kDefaultLimitMin = 24;  // hours
  static constexpr int kDefaultLimitMax = 72;  // hours

  [[nodiscard]] std::string_view className() const override { return "EPGTimeBar"; }

  void initialize(const Record& options) override;
  void calculateDimensions() override;
  void applyDimensions() override;
  void destroy() override;

  // The instant of label 0, the grid's origin; the labels are made (again) for it.
  void setOrigin(double origin);
  [[nodiscard]] GuideTime axis() const { return {origin_, scale}; }
  // From the view's left edge to its right edge, in epoch seconds.
  [[nodiscard]] std::optional<std::pair<double, double>> getVisibleTimeRange() const;
  // How far the ruler has scrolled: 0 at the origin, negative later.
  [[nodiscard]] double scrollX() const;

  [[nodiscard]] const std::vector<std::shared_ptr<TextContainer>>& labels() const { return labels_; }

  PropPtr transform;
  double scale = 0;
  int limitMin = kDefaultLimitMin;
  int limitMax = kDefaultLimitMax;

private:
  void buildLabels();
  void clearLabels();

  LayoutValue scaleDefault = 0.0;
  nlohmann::json labelOptions_;
  double origin_ = 0;
  std::optional<double> builtFor_;
  std::vector<std::shared_ptr<TextContainer>> labels_;
};

}  // namespace ostrel
