#pragma once
// One network recording, shared by every holder: the recordings list, its groupings, the entries of
// the recordings column and the guide's programmes. A member written on it is seen by all of them.

#include <memory>

#include <nlohmann/json.hpp>

namespace ostrel {

using NpvrRecordingPtr = std::shared_ptr<nlohmann::json>;

}  // namespace ostrel
