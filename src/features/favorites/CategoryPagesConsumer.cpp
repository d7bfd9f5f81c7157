#include "features/favorites/CategoryPagesConsumer.h"

#include <utility>

#include "data/providers/PagedDataProvider.h"
#include "data/providers/ProviderMgr.h"

namespace ostrel {

CategoryPagesConsumer::CategoryPagesConsumer(const Id& serviceId, PageCallback onPage) : onPage_(std::move(onPage)) {
  metadata = makeRecord({{"id", serviceId.toJson()}});
  staticChildrenCount = 0;
  // No search entry: only the service's own items are offered.
  staticItemsAdded = true;
}

void CategoryPagesConsumer::start() { ask({1, kFirstPageLength}); }

void CategoryPagesConsumer::ask(Range range) {
  if (auto* providers = ProviderMgr::current()) providers->service().getData(shared_from_this(), range);
}

void CategoryPagesConsumer::onData(const ProviderReply& reply, int /*pos*/, int /*length*/) {
  totalResults = reply.totalResults;
  received_ += static_cast<int>(reply.children.size());
  if (onPage_) onPage_(reply);
  // A page that brought nothing ends the walk, whatever the total says.
  if (!reply.children.empty() && received_ < reply.totalResults) ask({received_ + 1, PagedDataProvider::kPerPage});
}

}  // namespace ostrel
