#pragma once
// Keeps the devices registered to the customer, downloaded at most every five minutes, and hands the
// whole list to one active listener. A restart empties it, so the next user never sees the last
// one's devices.

#include <memory>
#include <optional>
#include <vector>

#include "data/providers/DataProviderBase.h"
#include "data/providers/DevicesInterface.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"

namespace ostrel {

class DevicesProvider : public DataProviderBase {
public:
  static constexpr double kCacheSeconds = 5 * 60;

  explicit DevicesProvider(const Clock& clock) : clock_(clock) {}

  // Downloads the list when nothing was downloaded yet or the last download is over five minutes
  // old; otherwise hands the held list to the active listener at once.
  void refresh();

  // Registers the listener, once, and makes it the active one.
  void addListener(const std::shared_ptr<DevicesInterface>& listener);
  // Only a registered listener becomes active.
  void setActiveListener(const DevicesInterface* listener);
  // Removing the active listener leaves none active.
  void removeListener(const DevicesInterface* listener);

  [[nodiscard]] const std::optional<std::vector<Device>>& devices() const { return devices_; }
  void clear() override;

private:
  void receiveData(const HttpResponse& reply);
  void dispatchData();

  const Clock& clock_;
  std::vector<std::weak_ptr<DevicesInterface>> listeners_;
  std::weak_ptr<DevicesInterface> active_;
  std::optional<std::vector<Device>> devices_;
  std::optional<double> lastDownloaded_;
  bool requesting_ = false;
};

}  // namespace ostrel
