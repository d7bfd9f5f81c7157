#pragma once
// The details panel of the guide: the title and description of the programme last picked.

#include <nlohmann/json.hpp>

#include "ui/Widget.h"

namespace ostrel {

class EPGDetails : public Widget {
public:
  [[nodiscard]] std::string_view className() const override { return "EPGDetails"; }

  // Shows the programme's title and description. A programme without a description shows none,
  // never the one before it; anything but a record is ignored.
  void replaceInfo(const nlohmann::json& info);
  [[nodiscard]] std::string titleText() const;
  [[nodiscard]] std::string descriptionText() const;
};

}  // namespace ostrel
