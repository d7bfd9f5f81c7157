/*
 * Downloads the channels of the TV service, sorts them by number and reports to the active
 * listener how its own list differs. setService must supply the address before refresh can
 * download; refresh then either replays the held list or sends a request, whose reply receiveData
 * stores and dispatches. Listeners are held weakly, and the one added last becomes active until
 * setActiveListener names another.
 */
#include "data/providers/ChannelListProvider.h"

#include <limits>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/http/ErrorHandler.h"
#include "data/http/MWHelper.h"
#include "helpers/Log.h"
#include "helpers/Record.h"
#include "helpers/Table.h"

namespace ostrel {
namespace {

// Channel number order; a channel without one goes last.
bool lcnAtMost(const SharedRecord& a, const SharedRecord& b) {
  constexpr double kLast = std::numeric_limits<double>::infinity();
  return Record(*a).number("lcn").value_or(kLast) <= Record(*b).number("lcn").value_or(kLast);
}

std::optional<Id> idOf(const SharedRecord& channel) { return channel ? Record(*channel).id("id") : std::nullopt; }

}  // namespace

void ChannelListProvider::setService(const nlohmann::json& services) {
  // The first TV service with an id wins. If there is none, the earlier service and address stay.
  for (const auto service : Record(services).elements()) {
    if (service.text("service_type") != "TV") continue;
    const auto id = service.id("id");
    if (!id) continue;
    serviceId_ = *id;
    url_ = Url::api("/services");
    url_->path(*id).path("items").query("per_page", kChannelsPerRequest);
    return;
  }
}

void ChannelListProvider::refresh() {
  // Without an address the held list is dispatched even if it is empty, so the listener still
  // hears channelStopped.
  if (download_.fresh() || !url_) {
    dispatchData();
    return;
  }
  if (download_.pending()) return;  // the reply on its way goes to whoever is active when it lands
  // The number travels with the callback so that receiveData can turn away a reply that download_
  // no longer waits for.
  const auto request = download_.sent();
  MWHelper::send("channels", *url_, lifetime_,
                 [this, request](const HttpResponse& reply) { receiveData(reply, request); });
}

void ChannelListProvider::addListener(const std::shared_ptr<ChannelListListenerInterface>& listener) {
  // Adding a registered listener again does not make it active; setActiveListener does that.
  if (!listener || hasListener(listener.get())) return;
  listeners_.push_back(listener);
  setActiveListener(listener.get());
}

bool ChannelListProvider::hasListener(const ChannelListListenerInterface* listener) const {
  for (const auto& weak : listeners_) {
    if (weak.lock().get() == listener) return true;
  }
  return false;
}

void ChannelListProvider::setActiveListener(const ChannelListListenerInterface* listener) {
  for (const auto& weak : listeners_) {
    const auto registered = weak.lock();
    if (!registered) continue;
    registered->isActive = registered.get() == listener;
    if (registered->isActive) active_ = registered;
  }
}

void ChannelListProvider::removeListener(const ChannelListListenerInterface* listener) {
  // Entries whose listener has gone are swept out along the way.
  std::erase_if(listeners_, [&](const auto& weak) {
    const auto registered = weak.lock();
    return !registered || registered.get() == listener;
  });
}

// Changes the shared record itself, so whoever holds it sees the new "type". Repeating it gives
// the same result, which matters because each dispatch runs it again.
const SharedRecord& ChannelListProvider::extractChannelData(const SharedRecord& channel) {
  if (channel && channel->is_object()) {
    const auto type = channel->find("_type");
    if (type != channel->end()) {
      (*channel)["type"] = *type;
    } else {
      channel->erase("type");
    }
  }
  return channel;
}

// Drops the address too, so setService must run again before the next download.
void ChannelListProvider::clear() {
  listeners_.clear();
  active_.reset();
  channels_.clear();
  download_.forget();
  url_.reset();
  serviceId_.reset();
}

void ChannelListProvider::receiveData(const HttpResponse& reply, std::uint64_t request) {
  if (!download_.answered(request)) return;
  if (reply.status != 200) {
    Log::warning("ChannelListProvider: connection error: " + std::to_string(reply.status));
    ErrorHandler::handleError(reply);
    return;
  }
  const auto body = MWHelper::success(reply);
  // A 200 reply that holds an error or no object leaves the held list as it is, and the listener
  // hears nothing.
  if (!body || !body->is_object()) return;
  std::vector<SharedRecord> received;
  for (const auto item : Record(*body).record("_embedded").list("items")) {
    if (item.isObject()) received.push_back(makeRecord(*item.json()));
  }
  // Sorted before dispatch because additions are reported in this order and listeners append them.
  quicksort(received, lcnAtMost);
  channels_ = std::move(received);
  if (!active()) return;  // downloaded again by the next refresh, when someone listens
  dispatchData();
  download_.downloaded();
}

void ChannelListProvider::dispatchData() {
  const auto listener = active();
  if (!listener) return;
  const auto channels = channels_;  // a listener's call may start a refresh of its own
  // Positions in the listener's list that are accounted for. If it holds ids 1, 2, 3 and the
  // provider 2, 3, 4, positions 1 and 2 match, id 4 is appended at position 3, and position 0 is
  // left over as lost.
  std::set<std::size_t> matched;
  // The held records by id: a reply of hundreds of channels must not compare each with each.
  std::unordered_map<Id, std::vector<std::size_t>> heldById;
  for (std::size_t i = 0; i < listener->channels().size(); ++i) {
    if (const auto id = idOf(listener->channels()[i])) heldById[*id].push_back(i);
  }
  for (const auto& channel : channels) {
    extractChannelData(channel);
    const auto id = idOf(channel);
    if (const auto found = id ? heldById.find(*id) : heldById.end(); found != heldById.end()) {
      for (const auto i : found->second) {
        matched.insert(i);
        // Compares contents, so an equal record causes no call even when it is another object.
        if (*listener->channels()[i] != *channel) listener->channelModified(channel);
      }
      continue;
    }
    listener->channelAdded(channel);
    if (listener->channels().empty()) continue;
    // The listener has just appended the channel, so its last position is marked, or the loop
    // below would report it lost. Filing its id makes a second record of that id count as a
    // modification, not another addition.
    const auto at = listener->channels().size() - 1;
    matched.insert(at);
    if (id) heldById[*id].push_back(at);
  }
  // From the end, so that a listener may remove each record at once.
  for (auto i = listener->channels().size(); i-- > 0;) {
    // The bound is checked again because a call may shorten the list by more than one. A listener
    // may also keep the record, as ChannelListKeeper does with pinned entries; the index moves on
    // regardless.
    if (i >= listener->channels().size() || matched.contains(i)) continue;
    // A copy keeps the record alive while the listener erases its own entry.
    const auto lost = listener->channels()[i];
    listener->channelLost(lost);
  }
  listener->channelStopped();
}

}  // namespace ostrel
