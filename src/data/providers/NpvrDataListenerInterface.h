#pragma once
// What hears that the recordings were loaded again and the recordings column was rebuilt.

namespace ostrel {

// The entries handed over: `length` of them from position `pos` (from 1).
struct NpvrDataChange {
  int pos = 1;
  int length = 0;
};

class NpvrDataListenerInterface {
public:
  virtual ~NpvrDataListenerInterface() = default;
  virtual void npvrDataChanged(const NpvrDataChange& change) = 0;
};

}  // namespace ostrel
