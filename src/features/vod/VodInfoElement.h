#pragma once
// One row of a film's facts (country, director, cast, running time): an icon beside a text that may
// take several lines.

#include <string>
#include <string_view>

#include "ui/Widget.h"

namespace ostrel {

class VodInfoElement : public Widget {
public:
  static constexpr int kDefaultLines = 1;

  [[nodiscard]] std::string_view className() const override { return "VodInfoElement"; }

  void initialize(const Record& options) override;
  // Shows the icon and the text; the text box grows to `lines` lines. Runs once the row is attached.
  void setData();
  void destroy() override;

  int lines = kDefaultLines;
  std::string iconBg;
  std::string text;

private:
  bool iconLinked_ = false;
};

using VodInfoElementPtr = std::shared_ptr<VodInfoElement>;

}  // namespace ostrel
