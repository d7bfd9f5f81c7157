#pragma once
// Facts about the device that the layout depends on, worked out once from what the host reports.
// The interface is laid out in landscape, whichever way the platform reports its axes.

#include <string_view>

namespace ostrel::device {

struct Facts {
  std::string_view osBrand;  // "Android" or "iOS"
  int horizontalResolution = 0;
  int verticalResolution = 0;
  double dpi = 0;  // dots per inch; 0 when the platform does not say
};

inline constexpr std::string_view kPhone = "phone";
inline constexpr std::string_view kTablet = "tablet";

[[nodiscard]] int screenWidth(const Facts& facts);   // the larger resolution
[[nodiscard]] int screenHeight(const Facts& facts);  // the smaller resolution
[[nodiscard]] bool isiOS(const Facts& facts);
// "tablet" or "phone". Where the density is known, a shorter side of at most 3 inches is a phone. Otherwise,
// on iOS a longer side of at least 1024 pixels other than 1136 is a tablet; elsewhere a longer side of more
// than 5 inches is (an unknown density counts as an endless one: a tablet).
[[nodiscard]] std::string_view profile(const Facts& facts);
// Whether a pop-up may bring the soft keyboard up by itself: on iOS, and on an Android tablet.
[[nodiscard]] bool canDisplayKeyboard(const Facts& facts);

}  // namespace ostrel::device
