#pragma once
// The recordings column's node as the recordings provider fills it.

#include <optional>
#include <vector>

#include "data/providers/NpvrEntry.h"
#include "helpers/Id.h"

namespace ostrel {

class NpvrDataConsumer {
public:
  virtual ~NpvrDataConsumer() = default;
  // The recording service whose recordings are listed; none when the node names none.
  [[nodiscard]] virtual std::optional<Id> serviceId() const = 0;
  // Drops the entries shown so far and shows these, in order.
  virtual void replaceEntries(const std::vector<NpvrEntry>& entries) = 0;
};

}  // namespace ostrel
