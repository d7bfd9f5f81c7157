#include "data/providers/FavoritesDataProvider.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "app/AppController.h"
#include "app/UserSettings.h"
#include "helpers/Gettext.h"

namespace ostrel {

void FavoritesDataProvider::getData(const std::shared_ptr<DataConsumer>& consumer, Range /*range*/) {
  if (!consumer) return;
  ProviderReply reply;
  reply.children.push_back(makeRecord(
      {{"name", gettext("addNewList")}, {"service_type", FavoritesListEntry::kServiceType}, {"type", kAddListType}}));
  if (const auto settings = AppController::settings()) {
    for (const auto& list : settings->favorites) {
      auto channels = nlohmann::json::array();
      for (const auto& channel : list.channels) channels.push_back(channel.toJson());
      reply.children.push_back(makeRecord({{"name", list.name},
                                           {"service_type", FavoritesListEntry::kServiceType},
                                           {"type", FavoritesListEntry::kType},
                                           {"id", list.id},
                                           {"channels", std::move(channels)}}));
    }
  }
  reply.totalResults = static_cast<int>(reply.children.size());
  consumer->onData(reply, 0, reply.totalResults);
}

}  // namespace ostrel
