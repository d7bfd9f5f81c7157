#pragma once
// The recording badge of a programme cell, one look per state of the subscriber's recording.

#include "features/guide/EPGIcon.h"

namespace ostrel {

class NpvrStateIcon : public EPGIcon {
public:
  [[nodiscard]] std::string_view className() const override { return "NpvrStateIcon"; }

protected:
  [[nodiscard]] std::map<std::string, std::string, std::less<>> textureKeys() const override {
    return {{"ongoing", "ongoingTextureName"},
            {"completed", "completedTextureName"},
            {"scheduled", "scheduledTextureName"},
            {"failed", "failedTextureName"},
            {"to_record", "toRecordTextureName"}};
  }
};

}  // namespace ostrel
