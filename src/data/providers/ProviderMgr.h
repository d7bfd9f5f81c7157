#pragma once
// The registry of providers by consumer kind, and the owner of the client's providers. The live
// client owns one and makes it current, so two clients share no cache; a node finds its provider
// here by its metadata's `service_type`, else its `type`. Providers owned elsewhere (the
// recordings) register themselves and must stay alive while registered.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "data/DataConsumer.h"
#include "data/providers/CategoryDataProvider.h"
#include "data/providers/ChannelListProvider.h"
#include "data/providers/DataProviderBase.h"
#include "data/providers/DevicesProvider.h"
#include "data/providers/FavoritesDataProvider.h"
#include "data/providers/ServiceDataProvider.h"
#include "data/providers/ServicesListDataProvider.h"
#include "platform/Clock.h"
#include "platform/PackageFiles.h"

namespace ostrel {

class ProviderMgr {
public:
  // Makes the client's providers and registers them under their kinds.
  ProviderMgr(const PackageFiles& package, const Clock& clock);
  ~ProviderMgr();
  ProviderMgr(const ProviderMgr&) = delete;
  ProviderMgr& operator=(const ProviderMgr&) = delete;

  [[nodiscard]] static ProviderMgr* current();
  static void setCurrent(ProviderMgr* providers);

  // Replaces whatever stood under `type`. One provider may stand under several kinds.
  void registerDataProvider(DataProviderBase& provider, std::string type);
  // Takes the provider out under every kind, for one that goes before the registry.
  void unregisterDataProvider(const DataProviderBase& provider);

  [[nodiscard]] DataProviderBase* getDataProviderForType(std::string_view type) const;
  [[nodiscard]] DataProviderBase* getDataProviderForDataConsumer(const DataConsumer& consumer) const;
  // Hands the range to the consumer's provider; false when its kind has none.
  bool getData(const std::shared_ptr<DataConsumer>& consumer, Range range);

  // Every registered provider forgets what it holds, each once.
  void clear();
  // The start of the next session: every provider forgets what it holds, the devices list included,
  // and the menu file is read again.
  void clearAll();

  [[nodiscard]] ServicesListDataProvider& servicesList() { return servicesList_; }
  [[nodiscard]] ServiceDataProvider& service() { return service_; }
  [[nodiscard]] CategoryDataProvider& category() { return category_; }
  [[nodiscard]] ChannelListProvider& channelList() { return channelList_; }
  [[nodiscard]] DevicesProvider& devices() { return devices_; }
  [[nodiscard]] FavoritesDataProvider& favorites() { return favorites_; }

private:
  ChannelListProvider channelList_;
  ServicesListDataProvider servicesList_;
  ServiceDataProvider service_;
  CategoryDataProvider category_;
  DevicesProvider devices_;
  FavoritesDataProvider favorites_;
  std::map<std::string, DataProviderBase*, std::less<>> registered_;
};

}  // namespace ostrel
