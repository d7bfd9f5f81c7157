#pragma once
// The paging rule shared by the providers that fill a node ten entries at a time: which page a range
// asks for, where that page lands, and that a page already on its way is not asked for again. A
// page lands where it was asked for, whatever the node's cursor does meanwhile; a consumer with a
// client-made first entry keeps it, because every later page is placed after it.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "data/DataConsumer.h"
#include "data/providers/DataProviderBase.h"
#include "helpers/Record.h"
#include "helpers/Url.h"
#include "platform/HttpClient.h"

namespace ostrel {

class PagedDataProvider : public DataProviderBase {
public:
  static constexpr int kPerPage = 10;

  // The page holding the last middleware entry of `range`; page 1 for a consumer's first request.
  [[nodiscard]] static int requestPage(const DataConsumer& consumer, Range range);
  // The offset of a page's first entry: after the client-made entry, unless the page brings it.
  [[nodiscard]] static int pageOffset(int page, int staticCount, bool pageBringsStatic);

  void getData(const std::shared_ptr<DataConsumer>& consumer, Range range) override;
  void clear() override;

protected:
  // The page's address, or none when the consumer's metadata cannot make one.
  [[nodiscard]] virtual std::optional<Url> createUrl(const DataConsumer& consumer, int page) const = 0;
  [[nodiscard]] virtual std::string label(const DataConsumer& consumer) const = 0;
  // The provider's name in the log.
  [[nodiscard]] virtual std::string name() const = 0;
  // Maps the reply's items into `page`; true when it put a client-made entry first.
  virtual bool mapItems(const RecordList& items, DataConsumer& consumer, int pageNumber, ProviderReply& page) = 0;

private:
  void receive(const std::weak_ptr<DataConsumer>& consumer, int page, const HttpResponse& reply);

  std::map<std::weak_ptr<DataConsumer>, std::set<int>, std::owner_less<>> inFlight_;
};

}  // namespace ostrel
