/*
 * Builds the items address of one service and maps each reply page into records for the paging
 * base class. While mapping, it notes whether the page holds channels or VOD categories, and that
 * decides the sorting and the client-made first entry. The outcome is written on the consumer,
 * whose staticChildrenCount then shifts the page numbers and offsets of later requests.
 */
#include "data/providers/ServiceDataProvider.h"

#include <limits>
#include <string_view>

#include "data/providers/ItemMapper.h"
#include "helpers/Gettext.h"
#include "helpers/Table.h"

namespace ostrel {
namespace {

// Both name a live channel.
bool isChannelProduct(std::string_view type) {
  return type == "services::channel::product" || type == "services::tv::product";
}

// Channel number order; an entry without one goes last.
bool lcnAtMost(const SharedRecord& a, const SharedRecord& b) {
  // Infinity stands in for a missing number, so 5 goes before an entry without one. Equal entries
  // also compare true, so this is not the strict order std::sort demands; keep it to the quicksort
  // helper.
  constexpr double kLast = std::numeric_limits<double>::infinity();
  return Record(*a).number("lcn").value_or(kLast) <= Record(*b).number("lcn").value_or(kLast);
}

SharedRecord guideEntry(const Id& service) {
  return makeRecord({{"type", "system::epg"}, {"name", "TV-Guide"}, {"parentServiceId", service.toJson()}});
}

SharedRecord searchEntry(const Id& service) {
  return makeRecord({{"type", "vod::search"},
                     {"name", gettext("search")},
                     {"id", 0},
                     {"search_cover_url", ServiceDataProvider::kSearchCover},
                     {"parentServiceId", service.toJson()},
                     {"withEdit", true}});
}

}  // namespace

std::optional<Id> ServiceDataProvider::serviceId(const DataConsumer& consumer) {
  return Record(consumer.metadata.get()).id("id");
}

std::optional<Url> ServiceDataProvider::createUrl(const DataConsumer& consumer, int page) const {
  const auto service = serviceId(consumer);
  // Without an id there is no address, and getData() then logs a warning and sends nothing.
  if (!service) return std::nullopt;
  auto url = Url::api("/services");
  url.path(*service).path("items").query("page", page);
  return url;
}

std::string ServiceDataProvider::label(const DataConsumer& consumer) const {
  const auto service = serviceId(consumer);
  return "service/" + (service ? service->str() : "") + ".items";
}

bool ServiceDataProvider::mapItems(const RecordList& items, DataConsumer& consumer, int pageNumber,
                                   ProviderReply& page) {
  const auto service = serviceId(consumer).value_or(Id(0));
  bool channels = false;
  bool vodCategories = false;
  for (const auto item : items) {
    if (!item.isObject()) continue;
    auto record = makeRecord(ItemMapper::map(*item.json()));
    const auto type = Record(*record).text("type").value_or("");
    // Ties a category to the service it was listed under; the id falls back to 0 when the consumer
    // has none.
    if (ItemMapper::isCategory(type)) (*record)["parentServiceId"] = service.toJson();
    channels = channels || isChannelProduct(type);
    vodCategories = vodCategories || type == "services::vod::category";
    page.children.push_back(std::move(record));
  }

  // The client-made entry stands at position 1, so only page 1 brings it; a node that has it gets it
  // again with a page 1 fetched anew, which keeps every later entry in its place.
  const bool takesOne = !consumer.staticItemsAdded || consumer.staticChildrenCount > 0;
  if (pageNumber != 1 || !takesOne || !(channels || vodCategories)) return false;
  // Channels win when a page holds both kinds, so a node gets a single client-made entry.
  if (channels) {
    // Sort before inserting: the guide entry has no `lcn` and would end up behind the numbered
    // channels.
    quicksort(page.children, lcnAtMost);
    page.children.insert(page.children.begin(), guideEntry(service));
  } else {
    page.children.insert(page.children.begin(), searchEntry(service));
  }
  // Set, not incremented, so fetching page 1 again leaves the count at 1.
  consumer.staticChildrenCount = 1;
  consumer.staticItemsAdded = true;
  return true;
}

}  // namespace ostrel
