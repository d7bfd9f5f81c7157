#pragma once
// Fills the top row of the main menu: the subscriber's services of the kinds the client shows,
// several of one kind folded into one group, TV first, with the operator's own entries (favourites,
// parental control, settings) from the package's menu file put in their places. It also tells the
// screens that depend on it which services exist.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/SharedRecord.h"
#include "data/providers/ChannelListProvider.h"
#include "data/providers/DataProviderBase.h"
#include "helpers/Record.h"
#include "platform/HttpClient.h"
#include "platform/PackageFiles.h"

namespace ostrel {

class PopUp;

class ServicesListDataProvider : public DataProviderBase {
public:
  static constexpr const char* kConsumerType = "collection";
  static constexpr const char* kMenuFile = "xmbServices.json";

  // The screens above this floor that learn of the services, plugged in by the client.
  struct Receivers {
    // Every kept service, in reply order.
    std::function<void(const std::vector<SharedRecord>& services)> setServices;
    // The first kept service, or none.
    std::function<void(const SharedRecord& service)> setPlaybackService;
    std::function<void(const SharedRecord& service)> setRemoteService;
    // The final top row, which may still drop entries that do not apply.
    std::function<void(std::vector<SharedRecord>& topRow)> checkServicesList;
  };

  ServicesListDataProvider(const PackageFiles& package, ChannelListProvider& channels,
                           std::string menuFile = kMenuFile);

  void setReceivers(Receivers receivers) { receivers_ = std::move(receivers); }
  // Reads the predefined entries again, names translated; a missing or broken file gives none.
  void loadNodesFromFile();
  // The whole list is always asked for, whatever the range; once per consumer while it is on its way.
  void getData(const std::shared_ptr<DataConsumer>& consumer, Range range) override;
  void clear() override;

  [[nodiscard]] const std::vector<nlohmann::json>& predefinedNodes() const { return predefined_; }

  // The kept service records of a services list.
  [[nodiscard]] static std::vector<SharedRecord> filterItems(const Record& services);
  // One entry per kind, TV first; a kind with several services becomes a group holding them.
  [[nodiscard]] static std::vector<SharedRecord> mergeServicesByTag(const std::vector<SharedRecord>& services);
  // Puts the predefined entries (copies) in their places.
  void attachPredefinedNodes(std::vector<SharedRecord>& topRow) const;

private:
  void receive(const std::weak_ptr<DataConsumer>& consumer, const HttpResponse& reply);
  // When the failure put up a pop-up of its own, closing it asks for the services again.
  void askAgainWhenClosed(const std::weak_ptr<DataConsumer>& consumer, const std::shared_ptr<PopUp>& before);

  const PackageFiles& package_;
  ChannelListProvider& channels_;
  std::string menuFile_;
  Receivers receivers_;
  std::vector<nlohmann::json> predefined_;
  nlohmann::json rawData_ = nlohmann::json::array();
  std::set<std::weak_ptr<DataConsumer>, std::owner_less<>> waiting_;
};

}  // namespace ostrel
