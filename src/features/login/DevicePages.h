#pragma once
// The devices offered for unassigning, five a page: set-top boxes are never offered, and the pages
// go on from the start of the list after its end for as long as the user asks for more.

#include <cstddef>
#include <vector>

#include "data/providers/DevicesInterface.h"

namespace ostrel {

class DevicePages {
public:
  static constexpr std::size_t kPageSize = 5;

  // Keeps the devices that are no set-top box, in list order, and starts at the first page.
  explicit DevicePages(const std::vector<Device>& devices);

  // The page shown now: the first page holds the first five at most; later ones wrap around.
  [[nodiscard]] std::vector<Device> page() const;
  // Whether a "More devices" button leads on: only when more than a page is kept.
  [[nodiscard]] bool hasMore() const { return devices_.size() > kPageSize; }
  void next();

  // Position in the kept list (from 1) of the page's first device.
  [[nodiscard]] std::size_t buttonIndex() const { return buttonIndex_; }
  [[nodiscard]] const std::vector<Device>& devicesObjects() const { return devices_; }

private:
  std::vector<Device> devices_;
  std::size_t buttonIndex_ = 1;
};

}  // namespace ostrel
