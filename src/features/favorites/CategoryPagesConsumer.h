#pragma once
// Collects the categories of one VOD service for the block list, page after page until the
// service's total is reached, without the search entry that the menu puts first. Each page is
// handed on as it arrives.

#include <functional>
#include <memory>

#include "data/DataConsumer.h"
#include "helpers/Id.h"

namespace ostrel {

class CategoryPagesConsumer : public DataConsumer, public std::enable_shared_from_this<CategoryPagesConsumer> {
public:
  static constexpr int kFirstPageLength = 100;
  using PageCallback = std::function<void(const ProviderReply& page)>;

  CategoryPagesConsumer(const Id& serviceId, PageCallback onPage);

  // Asks the service provider for the first page.
  void start();
  void onData(const ProviderReply& reply, int pos, int length) override;

  [[nodiscard]] int received() const { return received_; }

private:
  void ask(Range range);

  PageCallback onPage_;
  int received_ = 0;
};

}  // namespace ostrel
