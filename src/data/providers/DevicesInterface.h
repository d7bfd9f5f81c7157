#pragma once
// What the devices provider hands its active listener: every device registered to the customer,
// in the middleware's order.

#include <optional>
#include <string>
#include <vector>

#include "helpers/Id.h"

namespace ostrel {

struct Device {
  static constexpr const char* kSetTopBox = "STB";

  std::optional<Id> id;              // the device's conditional-access id
  std::optional<std::string> model;  // "STB" for a set-top box
  std::optional<std::string> name;   // the serial number
};

class DevicesInterface {
public:
  virtual ~DevicesInterface() = default;
  virtual void devicesChanged(const std::vector<Device>& devices) = 0;
};

}  // namespace ostrel
