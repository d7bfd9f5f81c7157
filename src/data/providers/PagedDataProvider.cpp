/*
 * Turns a requested range into one page request and the reply back into a block of entries for the
 * consumer. getData() notes the page in inFlight_ before sending; receive() takes it out before
 * looking at the reply, so a failed page can be asked for again. The consumer is held weakly
 * meanwhile, and the subclass supplies the address and maps the items.
 */
#include "data/providers/PagedDataProvider.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "data/http/ErrorHandler.h"
#include "data/http/MWHelper.h"
#include "helpers/Log.h"

namespace ostrel {

int PagedDataProvider::requestPage(const DataConsumer& consumer, Range range) {
  if (!consumer.totalResults || range.pos == 1) return 1;
  // Positions count from 1 and include the client-made entry, which the middleware does not
  // number, so it is subtracted. With one such entry, positions 11 to 20 end at middleware entry
  // 19, and (19 + 9) / 10 gives page 2.
  const int lastWanted = range.pos + range.length - 1 - consumer.staticChildrenCount;
  const int page = lastWanted <= 0 ? 1 : (lastWanted + kPerPage - 1) / kPerPage;
  return std::max(page, 1);
}

int PagedDataProvider::pageOffset(int page, int staticCount, bool pageBringsStatic) {
  // Offsets count from 0: page 2 behind one client-made entry lands at 10 + 1 = 11.
  return (page - 1) * kPerPage + (pageBringsStatic ? 0 : staticCount);
}

void PagedDataProvider::getData(const std::shared_ptr<DataConsumer>& consumer, Range range) {
  if (!consumer) return;
  const int page = requestPage(*consumer, range);
  if (const auto found = inFlight_.find(consumer); found != inFlight_.end() && found->second.contains(page)) return;
  const auto url = createUrl(*consumer, page);
  if (!url) {
    Log::warning(name() + ": the entry names nothing to ask for");
    return;
  }
  inFlight_[consumer].insert(page);
  std::weak_ptr<DataConsumer> weak = consumer;
  MWHelper::send(label(*consumer), *url, lifetime_,
                 [this, weak, page](const HttpResponse& reply) { receive(weak, page, reply); });
}

void PagedDataProvider::clear() { inFlight_.clear(); }

void PagedDataProvider::receive(const std::weak_ptr<DataConsumer>& weak, int page, const HttpResponse& reply) {
  if (const auto found = inFlight_.find(weak); found != inFlight_.end()) {
    found->second.erase(page);
    if (found->second.empty()) inFlight_.erase(found);
  }
  // Owner ordering still works on expired keys, so consumers that died with pages pending can be
  // swept out here.
  std::erase_if(inFlight_, [](const auto& entry) { return entry.first.expired(); });
  const auto consumer = weak.lock();
  if (!consumer) return;
  if (reply.status != 200) {
    Log::warning(name() + ": connection error: " + std::to_string(reply.status));
    ErrorHandler::handleError(reply);
    return;
  }
  const auto body = MWHelper::success(reply);
  if (!body || !body->is_object()) return;
  const Record envelope(*body);

  ProviderReply mapped;
  mapped.totalResults =
      static_cast<int>(std::clamp<std::int64_t>(envelope.integer("_total_entries").value_or(0), 0, INT_MAX / 2));
  // Mapping may add an entry in front, so the offset and the count are worked out after it.
  const bool bringsStatic = mapItems(envelope.record("_embedded").list("items"), *consumer, page, mapped);
  const int offset = pageOffset(page, consumer->staticChildrenCount, bringsStatic);
  consumer->onData(mapped, offset, static_cast<int>(mapped.children.size()));
}

}  // namespace ostrel
