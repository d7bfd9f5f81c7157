#pragma once
// The base of every provider that the registry can hand a consumer to. A provider fetches what a
// consumer asks for and hands it back through the consumer's onData; `clear` forgets what it holds
// when the application starts over for the next user.

#include <memory>

#include "data/DataConsumer.h"
#include "helpers/Lifetime.h"

namespace ostrel {

class DataProviderBase {
public:
  DataProviderBase() = default;
  virtual ~DataProviderBase() = default;
  DataProviderBase(const DataProviderBase&) = delete;
  DataProviderBase& operator=(const DataProviderBase&) = delete;

  // Fetches `range` for `consumer`. The consumer is held weakly: a reply for one that has gone is
  // dropped. A provider that only keeps a list of its own fetches nothing here.
  virtual void getData(const std::shared_ptr<DataConsumer>& /*consumer*/, Range /*range*/) {}
  virtual void clear() {}

protected:
  // The provider's replies are tied to it: none arrives after it has gone.
  Lifetime lifetime_;
};

}  // namespace ostrel
