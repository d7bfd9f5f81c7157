#pragma once
// The maker of the guide's middleware requests, on the wall clock that stamps their replies.

#include <utility>
#include <vector>

#include "data/epg/EPGDataProviderInterface.h"

namespace ostrel {

class EPGDataProvider : public EPGDataProviderInterface {
public:
  explicit EPGDataProvider(Time::Now now) : now_(std::move(now)) {}

  [[nodiscard]] EPGDataRequestPtr createRequest(std::vector<SharedRecord> channels, double start,
                                                double stop) override {
    return std::make_shared<EPGDataRequest>(std::move(channels), start, stop, now_);
  }

private:
  Time::Now now_;
};

}  // namespace ostrel
