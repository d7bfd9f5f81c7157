#pragma once
// What a provider fills: usually a content node, sometimes a plain object of a screen. The provider
// reads the consumer's metadata and counts, and hands each reply to `onData`.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/SharedRecord.h"

namespace ostrel {

// One reply as a provider hands it over.
struct ProviderReply {
  // The middleware's total of the whole collection, without the consumer's own entries.
  int totalResults = 0;
  // The mapped entries, in display order.
  std::vector<SharedRecord> children;
  std::string name;
  std::string type;
};

// A range of positions counted from 1.
struct Range {
  int pos = 1;
  int length = 10;
  friend bool operator==(const Range&, const Range&) = default;
};

class DataConsumer {
public:
  virtual ~DataConsumer() = default;

  // Places the entries of `reply` from position `pos` + 1 on; `length` is what listeners are told.
  virtual void onData(const ProviderReply& reply, int pos, int length) = 0;

  SharedRecord metadata = makeRecord();
  // How many children there are in all, client-made entries included; none until the first reply.
  std::optional<int> totalResults;
  // Client-made entries placed before the middleware's.
  int staticChildrenCount = 0;
  // False while the consumer may still be given a client-made first entry. A consumer that never
  // takes one starts with true.
  bool staticItemsAdded = false;
};

}  // namespace ostrel
