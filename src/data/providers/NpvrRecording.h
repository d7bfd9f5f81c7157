#pragma once
// One network recording, shared by every holder: the recordings list, its groupings, the entries of
// the recordings column and the guide's programmes. A member written on it is seen by all of them.

#include "data/SharedRecord.h"

namespace ostrel {

using NpvrRecordingPtr = SharedRecord;

}  // namespace ostrel
