#pragma once
// The catch-up badge of a programme cell: "available" while the programme can be played again,
// "future" before that.

#include "features/guide/EPGIcon.h"

namespace ostrel {

class CatchupStateIcon : public EPGIcon {
public:
  [[nodiscard]] std::string_view className() const override { return "CatchupStateIcon"; }

protected:
  [[nodiscard]] std::map<std::string, std::string, std::less<>> textureKeys() const override {
    return {{"available", "availableTextureName"}, {"future", "futureTextureName"}};
  }
};

}  // namespace ostrel
