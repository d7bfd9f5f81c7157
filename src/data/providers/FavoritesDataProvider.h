#pragma once
// Fills the favourites column from the user's saved favourite lists, without asking the middleware:
// an entry that adds a list, then one entry per saved list in stored order. The answer comes before
// getData returns.

#include <memory>

#include "data/providers/DataProviderBase.h"

namespace ostrel {

class FavoritesDataProvider : public DataProviderBase {
public:
  static constexpr const char* kConsumerType = "FAVORITES";
  static constexpr const char* kAddListType = "favorites::addList";

  void getData(const std::shared_ptr<DataConsumer>& consumer, Range range) override;
};

}  // namespace ostrel
