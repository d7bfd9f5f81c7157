/*
 * Routes a consumer to the provider registered for its kind, and owns the providers that its
 * constructor registers. Lookup, data requests and clear() all go through registered_, which holds
 * plain pointers and keeps nothing alive. The constructor puts the devices provider under no kind,
 * so it is reached through its accessor and cleared separately.
 */
#include "data/providers/ProviderMgr.h"

#include <set>
#include <utility>

#include "helpers/Record.h"

namespace ostrel {
namespace {

ProviderMgr* currentProviders = nullptr;

}  // namespace

// servicesList_ is given a reference to channelList_, so channelList_ has to stay declared before
// it in the class.
ProviderMgr::ProviderMgr(const PackageFiles& package, const Clock& clock)
    : channelList_(clock), servicesList_(package, channelList_), devices_(clock) {
  registerDataProvider(servicesList_, ServicesListDataProvider::kConsumerType);
  registerDataProvider(service_, ServiceDataProvider::kConsumerType);
  registerDataProvider(channelList_, ChannelListProvider::kConsumerType);
  for (const auto* kind : {"services::vod::category", "services::catchup_event::category",
                           "services::internet_radio::category", "search"}) {
    registerDataProvider(category_, kind);
  }
  registerDataProvider(favorites_, FavoritesDataProvider::kConsumerType);
}

ProviderMgr::~ProviderMgr() {
  // Another registry may have been made current already, and that one must stay.
  if (currentProviders == this) currentProviders = nullptr;
}

ProviderMgr* ProviderMgr::current() { return currentProviders; }

void ProviderMgr::setCurrent(ProviderMgr* providers) { currentProviders = providers; }

void ProviderMgr::registerDataProvider(DataProviderBase& provider, std::string type) {
  registered_[std::move(type)] = &provider;
}

void ProviderMgr::unregisterDataProvider(const DataProviderBase& provider) {
  std::erase_if(registered_, [&](const auto& entry) { return entry.second == &provider; });
}

DataProviderBase* ProviderMgr::getDataProviderForType(std::string_view type) const {
  const auto found = registered_.find(type);
  return found == registered_.end() ? nullptr : found->second;
}

DataProviderBase* ProviderMgr::getDataProviderForDataConsumer(const DataConsumer& consumer) const {
  const Record metadata(consumer.metadata.get());
  if (const auto serviceType = metadata.text("service_type")) {
    // A service type with no provider falls through to `type`: while nothing stands under "TV", a
    // consumer with service_type "TV" and type "service" reaches the service provider.
    if (auto* provider = getDataProviderForType(*serviceType)) return provider;
  }
  if (const auto type = metadata.text("type")) return getDataProviderForType(*type);
  return nullptr;
}

bool ProviderMgr::getData(const std::shared_ptr<DataConsumer>& consumer, Range range) {
  if (!consumer) return false;
  auto* provider = getDataProviderForDataConsumer(*consumer);
  if (!provider) return false;
  provider->getData(consumer, range);
  return true;
}

void ProviderMgr::clear() {
  // One provider can stand under several kinds, as category_ does under four. A provider's clear()
  // must not unregister it, because the loop is walking the map.
  std::set<DataProviderBase*> cleared;
  for (const auto& [type, provider] : registered_) {
    if (cleared.insert(provider).second) provider->clear();
  }
}

void ProviderMgr::clearAll() {
  clear();
  devices_.clear();
  // Has to follow clear(), which makes servicesList_ drop its menu entries.
  servicesList_.loadNodesFromFile();
}

}  // namespace ostrel
