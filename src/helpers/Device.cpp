#include "helpers/Device.h"

#include <algorithm>

namespace ostrel::device {
namespace {

constexpr int kSmallestIosTablet = 1024;  // pixels on the longer side
constexpr int kTallIosPhone = 1136;
constexpr double kLargestPhoneInches = 5;
// A shorter side this short is a phone in the hand, whatever its length: today's phones are long and
// narrow, and would otherwise get layouts made for a screen twice as tall.
constexpr double kNarrowestTabletInches = 3;

}  // namespace

int screenWidth(const Facts& facts) { return std::max(facts.horizontalResolution, facts.verticalResolution); }
int screenHeight(const Facts& facts) { return std::min(facts.horizontalResolution, facts.verticalResolution); }
bool isiOS(const Facts& facts) { return facts.osBrand == "iOS"; }

std::string_view profile(const Facts& facts) {
  const int longer = screenWidth(facts);
  if (facts.dpi > 0 && screenHeight(facts) / facts.dpi <= kNarrowestTabletInches) return kPhone;
  if (isiOS(facts)) return longer >= kSmallestIosTablet && longer != kTallIosPhone ? kTablet : kPhone;
  if (facts.dpi <= 0) return kTablet;
  return longer / facts.dpi > kLargestPhoneInches ? kTablet : kPhone;
}

bool canDisplayKeyboard(const Facts& facts) {
  if (isiOS(facts)) return true;
  return facts.osBrand == "Android" && profile(facts) == kTablet;
}

}  // namespace ostrel::device
