#pragma once
// Fills category nodes with a category's contents, and search nodes with the products of a service
// whose names match the search text, a page at a time. It remembers the name of every VOD product it
// has seen, for screens that know a product only by its id.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "data/providers/PagedDataProvider.h"

namespace ostrel {

class CategoryDataProvider : public PagedDataProvider {
public:
  static constexpr const char* kConsumerType = "category";

  // The name of a VOD product seen in a reply; a text id such as "243" finds product 243.
  [[nodiscard]] std::optional<std::string> getNameForVodId(const Id& id) const;
  void clear() override;

protected:
  [[nodiscard]] std::optional<Url> createUrl(const DataConsumer& consumer, int page) const override;
  [[nodiscard]] std::string label(const DataConsumer&) const override { return "category/items"; }
  [[nodiscard]] std::string name() const override { return "CategoryDP"; }
  bool mapItems(const RecordList& items, DataConsumer& consumer, int pageNumber, ProviderReply& page) override;

private:
  void remember(const nlohmann::json& object);

  std::unordered_map<std::int64_t, std::string> vods_;
};

}  // namespace ostrel
