/*
 * Builds the address of a page from the node's metadata and turns the items of the reply into
 * child records. During the mapping a visitor hands objects to remember, which files product names
 * by numeric id. Lookups go through the same asNumber conversion, so number and text ids meet at
 * one key.
 */
#include "data/providers/CategoryDataProvider.h"

#include <charconv>

#include "data/providers/ItemMapper.h"

namespace ostrel {
namespace {

std::optional<std::int64_t> asNumber(const Id& id) {
  if (id.isNumber()) return id.number();
  const auto text = *id.text();
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number that fits 64 bits: "243" gives 243, while "243a" stops before
  // the end and gives nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> CategoryDataProvider::getNameForVodId(const Id& id) const {
  const auto number = asNumber(id);
  if (!number) return std::nullopt;
  const auto found = vods_.find(*number);
  if (found == vods_.end()) return std::nullopt;
  return found->second;
}

void CategoryDataProvider::clear() {
  PagedDataProvider::clear();
  vods_.clear();
}

std::optional<Url> CategoryDataProvider::createUrl(const DataConsumer& consumer, int page) const {
  const Record metadata(consumer.metadata.get());
  const auto service = metadata.id("parentServiceId");
  // Without a service there is no path to build, so the node gets no address.
  if (!service) return std::nullopt;
  auto url = Url::api("/services");
  url.path(*service).path("items");
  if (const auto category = metadata.id("id")) url.query("category_id", *category);
  if (const auto search = metadata.text("search")) {
    url.query("recursive", true).query("search_criteria[]", "products.name~" + *search);
  }
  url.query("page", page);
  return url;
}

bool CategoryDataProvider::mapItems(const RecordList& items, DataConsumer& consumer, int /*pageNumber*/,
                                    ProviderReply& page) {
  const auto service = Record(consumer.metadata.get()).member("parentServiceId");
  const auto visit = [this](const nlohmann::json& object) { remember(object); };
  for (const auto item : items) {
    if (!item.isObject()) continue;
    auto record = makeRecord(ItemMapper::map(*item.json(), visit));
    const auto type = Record(*record).text("type").value_or("");
    // A category passes its service on to its child categories, because createUrl needs it when
    // one of them is opened in turn. It is null when the node itself has none.
    if (ItemMapper::isCategory(type)) (*record)["parentServiceId"] = service ? *service.json() : nlohmann::json();
    page.children.push_back(std::move(record));
  }
  return false;
}

void CategoryDataProvider::remember(const nlohmann::json& object) {
  const Record record(object);
  if (record.text("_type") != "services::vod::product") return;
  const auto id = record.id("id");
  const auto name = record.text("name");
  const auto number = id ? asNumber(*id) : std::nullopt;
  // A product whose id is not numeric is skipped, and a later name for the same id replaces the
  // earlier one.
  if (number && name) vods_[*number] = *name;
}

}  // namespace ostrel
