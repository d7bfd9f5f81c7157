#pragma once
// Fills a service node with the service's items a page at a time: channel products for the TV
// service, categories for the others. The first page of a node that takes a client-made entry gets
// one: the TV guide ahead of channels (which that page sorts by channel number), or a search entry
// ahead of VOD categories.

#include <optional>
#include <string>

#include "data/providers/PagedDataProvider.h"

namespace ostrel {

class ServiceDataProvider : public PagedDataProvider {
public:
  static constexpr const char* kConsumerType = "service";
  static constexpr const char* kSearchCover = "img/shared/search_icon.png";

  // The service asked for, by the consumer's metadata `id`.
  [[nodiscard]] static std::optional<Id> serviceId(const DataConsumer& consumer);

protected:
  [[nodiscard]] std::optional<Url> createUrl(const DataConsumer& consumer, int page) const override;
  [[nodiscard]] std::string label(const DataConsumer& consumer) const override;
  [[nodiscard]] std::string name() const override { return "ServiceDP"; }
  bool mapItems(const RecordList& items, DataConsumer& consumer, int pageNumber, ProviderReply& page) override;
};

}  // namespace ostrel
