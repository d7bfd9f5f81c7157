#pragma once
// The facts of the film in the details panel, one row each: country, director, cast and running
// time, in that order, each only when the film has it. Each row's icon and height step come from the
// `icons` option.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/vod/VodInfoElement.h"
#include "ui/Widget.h"

namespace ostrel {

class VodInfo : public Widget {
public:
  static constexpr std::string_view kRowLayout = "VodInfoElement";

  [[nodiscard]] std::string_view className() const override { return "VodInfo"; }

  void initialize(const Record& options) override;
  // The rows of `product` in place of those shown.
  void setMovie(const Record& product);
  void destroy() override;

  std::vector<VodInfoElementPtr> attachedWidgets;

private:
  void removeRows();
  // Adds the row `key` with `text` at `y`, and moves `y` on by the row's height step.
  void addRow(std::string_view key, const std::string& text, double& y);

  nlohmann::json icons_ = nlohmann::json::object();
};

}  // namespace ostrel
