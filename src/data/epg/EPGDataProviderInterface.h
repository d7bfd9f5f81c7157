#pragma once
// Makes the guide's programme requests, so that the manager can be given another maker.

#include <vector>

#include "data/epg/EPGDataRequest.h"

namespace ostrel {

class EPGDataProviderInterface {
public:
  virtual ~EPGDataProviderInterface() = default;
  [[nodiscard]] virtual EPGDataRequestPtr createRequest(std::vector<SharedRecord> channels, double start,
                                                        double stop) = 0;
};

}  // namespace ostrel
