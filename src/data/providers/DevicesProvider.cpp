#include "data/providers/DevicesProvider.h"

#include <string>
#include <utility>

#include "data/http/ErrorHandler.h"
#include "data/http/MWHelper.h"
#include "helpers/Log.h"
#include "helpers/Record.h"
#include "helpers/Url.h"

namespace ostrel {
namespace {

Device deviceFrom(const Record& entry) {
  return {entry.id("conax_device_id"), entry.record("_embedded").list("device_models")[0].text("name"),
          entry.text("serial_number")};
}

}  // namespace

void DevicesProvider::refresh() {
  if (download_.fresh()) {
    dispatchData();
    return;
  }
  if (download_.pending()) return;
  const auto request = download_.sent();
  // Built at each request: the user may have chosen another server since the last one.
  MWHelper::send("devices", Url::api("/devices"), lifetime_,
                 [this, request](const HttpResponse& reply) { receiveData(reply, request); });
}

void DevicesProvider::addListener(const std::shared_ptr<DevicesInterface>& listener) {
  if (!listener) return;
  for (const auto& weak : listeners_) {
    if (weak.lock() == listener) return;
  }
  listeners_.push_back(listener);
  active_ = listener;
}

void DevicesProvider::setActiveListener(const DevicesInterface* listener) {
  for (const auto& weak : listeners_) {
    if (auto registered = weak.lock(); registered && registered.get() == listener) active_ = registered;
  }
}

void DevicesProvider::removeListener(const DevicesInterface* listener) {
  if (active_.lock().get() == listener) active_.reset();
  std::erase_if(listeners_, [&](const auto& weak) {
    const auto registered = weak.lock();
    return !registered || registered.get() == listener;
  });
}

void DevicesProvider::forgetList() {
  devices_.reset();
  download_.forget();
}

void DevicesProvider::clear() {
  listeners_.clear();
  active_.reset();
  forgetList();
}

void DevicesProvider::receiveData(const HttpResponse& reply, std::uint64_t request) {
  if (!download_.answered(request)) return;
  if (reply.status != 200) {
    Log::warning("DevicesProvider: connection error: " + std::to_string(reply.status));
    ErrorHandler::handleError(reply);
    return;
  }
  auto devices = devicesIn(reply);
  if (!devices) return;
  devices_ = std::move(devices);
  dispatchData();
  download_.downloaded();
}

std::optional<std::vector<Device>> DevicesProvider::devicesIn(const HttpResponse& reply) {
  const auto body = MWHelper::success(reply);
  if (!body) return std::nullopt;
  const auto list = Record(*body).member("devices");
  if (!list.isList()) return std::nullopt;
  std::vector<Device> devices;
  for (const auto entry : list.elements()) {
    if (entry.isObject()) devices.push_back(deviceFrom(entry));
  }
  return devices;
}

void DevicesProvider::dispatchData() {
  const auto listener = active_.lock();
  if (listener) listener->devicesChanged(devices_ ? *devices_ : std::vector<Device>{});
}

}  // namespace ostrel
