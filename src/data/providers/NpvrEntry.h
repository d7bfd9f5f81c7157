#pragma once
// One entry of the recordings column: the quota, a state or a folder, with the recordings it lists.

#include <vector>

#include <nlohmann/json.hpp>

#include "data/providers/NpvrRecording.h"

namespace ostrel {

struct NpvrEntry {
  // id, type, name, subText, service_type, priority, state, totalResults and, for a folder,
  // npvr_folder_type and embedded.
  nlohmann::json metadata = nlohmann::json::object();
  // Shared with the recordings list and the guide.
  std::vector<NpvrRecordingPtr> children;
  // Whether the entry lists recordings, so that its node knows how many: every state does, even
  // with none, and a folder once it holds some.
  bool listsRecordings = false;
};

}  // namespace ostrel
