#pragma once
// Keeps the devices registered to the customer, downloaded at most every five minutes, and hands the
// whole list to one active listener. The list answers only the sign-in or session that fetched it,
// so the next subscriber never sees the last one's devices.

#include <memory>
#include <optional>
#include <vector>

#include "data/providers/DataProviderBase.h"
#include "data/providers/DevicesInterface.h"
#include "data/providers/ListDownload.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"

namespace ostrel {

class DevicesProvider : public DataProviderBase {
public:
  static constexpr double kCacheSeconds = 5 * 60;

  explicit DevicesProvider(const Clock& clock) : download_(clock, kCacheSeconds) {}

  // Downloads the list when nothing was downloaded in this session yet or the last download is over
  // five minutes old; otherwise hands the held list to the active listener at once.
  void refresh();

  // Registers the listener, once, and makes it the active one.
  void addListener(const std::shared_ptr<DevicesInterface>& listener);
  // Only a registered listener becomes active.
  void setActiveListener(const DevicesInterface* listener);
  // Removing the active listener leaves none active.
  void removeListener(const DevicesInterface* listener);

  [[nodiscard]] const std::optional<std::vector<Device>>& devices() const { return devices_; }
  // The devices of a successful reply to "/devices"; none when it holds no list.
  [[nodiscard]] static std::optional<std::vector<Device>> devicesIn(const HttpResponse& reply);
  // The list changed on the middleware: the next refresh downloads it again. The listeners stay.
  void forgetList();
  void clear() override;

private:
  void receiveData(const HttpResponse& reply, std::uint64_t request);
  void dispatchData();

  std::vector<std::weak_ptr<DevicesInterface>> listeners_;
  std::weak_ptr<DevicesInterface> active_;
  std::optional<std::vector<Device>> devices_;
  ListDownload download_;
};

}  // namespace ostrel
