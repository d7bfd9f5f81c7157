/*
 * Hands over the recorded calls and leaves an empty array.
 */
#include "hosts/headless/CallLog.h"

#include <utility>

namespace ostrel::host {

nlohmann::json CallLog::take() { return std::exchange(calls_, nlohmann::json::array()); }

}  // namespace ostrel::host
