/*
 * Filters the devices once, then moves a start position, counted from 1, through the kept list and
 * wraps at its end.
 */
#include "features/login/DevicePages.h"

#include <algorithm>

namespace ostrel {

DevicePages::DevicePages(const std::vector<Device>& devices) {
  std::copy_if(devices.begin(), devices.end(), std::back_inserter(devices_),
               [](const Device& device) { return device.model != Device::kSetTopBox; });
}

std::vector<Device> DevicePages::page() const {
  const auto count = devices_.size();
  if (buttonIndex_ == 1) return {devices_.begin(), devices_.begin() + static_cast<long>(std::min(count, kPageSize))};
  std::vector<Device> shown;
  // Reached only after next() has moved on, which takes more than five devices, so count is never
  // zero here and no device repeats within a page.
  for (std::size_t k = 0; k < kPageSize; ++k) shown.push_back(devices_[(buttonIndex_ - 1 + k) % count]);
  return shown;
}

// With 7 devices the start goes from 1 to 6 and then to 4; the page at 6 shows 6, 7, 1, 2, 3.
void DevicePages::next() {
  // Kept within the list: the page that follows is the same either way.
  if (hasMore()) buttonIndex_ = (buttonIndex_ - 1 + kPageSize) % devices_.size() + 1;
}

}  // namespace ostrel
