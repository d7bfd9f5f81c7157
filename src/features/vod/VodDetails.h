#pragma once
// The details panel of the catalogue screen: the film's title, its description and its facts. The
// panel may hold the trailer button, which the screen attaches and takes away.

#include <string_view>

#include "ui/Widget.h"

namespace ostrel {

class VodDetails : public Widget {
public:
  [[nodiscard]] std::string_view className() const override { return "VodDetails"; }

  // Shows `product`; a film without a title or a description shows none rather than the last one's.
  void setMovie(const Record& product);
};

// The same panel, taking taps: a tap raises CLICK with the panel as sender and still reaches what
// lies below it.
class VodDetailsView : public VodDetails {
public:
  [[nodiscard]] std::string_view className() const override { return "VodDetailsView"; }

  void initialize(const Record& options) override;

protected:
  std::optional<TouchAnswer> onTouchTap(const GestureEvent& event) override;
};

}  // namespace ostrel
