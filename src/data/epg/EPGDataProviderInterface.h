#pragma once
// What makes the guide's programme requests for the data model.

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
