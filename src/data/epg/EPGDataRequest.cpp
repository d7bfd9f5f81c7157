/*
 * Turns a group of channels and a time span into one middleware query and turns the reply into
 * programme lists per channel. The constructor reduces the channel records to ids and builds the
 * URL from them; `start` sends it, and `receiveData` parses a 200 reply, stamps the chunk and
 * hands the map to the listener. Listener and chunk have to be set before `start`, which works on
 * a copy of the request.
 */
#include "data/epg/EPGDataRequest.h"

#include <string_view>
#include <utility>

#include "data/http/MWHelper.h"
#include "helpers/Json.h"

namespace ostrel {
namespace {

constexpr std::string_view kLabel = "channels";
// "YYYY-MM-DDThh:mm:ss"; whatever follows the seconds is ignored.
std::optional<double> readTime(const Record& programme, std::string_view key) {
  const auto text = programme.text(key);
  return text ? Time::iso8601Instant(*text) : std::nullopt;
}

Url buildUrl(const std::vector<Id>& channels, double startTime, double endTime) {
  auto url = Url::api("/services");
  url.path(Id(EPGDataRequest::kServiceId)).path("epgs");
  url.query("start_at", Time::timestampToIso8601(startTime)).query("end_at", Time::timestampToIso8601(endTime));
  // Adds the same key once per channel: ids 4 and 7 give two `channel_id[]` parameters.
  for (const auto& id : channels) url.query("channel_id[]", id);
  return url;
}

// The member `key` of an object, for taking its contents; null when there is none.
nlohmann::json* memberOf(nlohmann::json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// Takes the programme objects out of the reply rather than copying them: a reply holds hundreds.
EPGEventMap mapReply(nlohmann::json& body) {
  EPGEventMap out;
  auto* embedded = memberOf(body, "_embedded");
  auto* items = embedded ? memberOf(*embedded, "items") : nullptr;
  if (!items || !items->is_array()) return out;
  for (auto& channel : *items) {
    const auto id = Record(channel).id("id");
    if (!id) continue;
    std::vector<EPGEventPtr> events;
    auto* inner = memberOf(channel, "_embedded");
    auto* programmes = inner ? memberOf(*inner, "epgs") : nullptr;
    if (programmes && programmes->is_array()) {
      for (auto& programme : *programmes) {
        if (auto event = EPGDataRequest::filterEpgEventData(std::move(programme))) {
          events.push_back(std::make_shared<EPGEvent>(std::move(*event)));
        }
      }
    }
    // A channel without an `epgs` array still gets an entry with an empty list.
    out[*id] = std::move(events);  // a channel listed twice keeps its later list
  }
  return out;
}

}  // namespace

std::vector<Id> EPGDataRequest::idsOf(const std::vector<SharedRecord>& channels) {
  std::vector<Id> ids;
  ids.reserve(channels.size());
  for (const auto& channel : channels) {
    if (const auto id = channel ? Record(*channel).id("id") : std::nullopt) ids.push_back(*id);
  }
  return ids;
}

EPGDataRequest::EPGDataRequest(std::vector<SharedRecord> channels, double startTime, double endTime, Time::Now now)
    : channels_(idsOf(channels)), url_(buildUrl(channels_, startTime, endTime)), now_(std::move(now)) {}

// The copy lives in the reply callback and holds the listener weakly, so a pending request does
// not keep its listener alive. A listener that is still there picks the moment of parsing through
// `handleReply`.
void EPGDataRequest::start(const Lifetime& owner) {
  // The reply holds the listener and the chunk it needs, so the request object may go meanwhile.
  auto self = std::make_shared<EPGDataRequest>(*this);
  MWHelper::send(kLabel, url_, owner, [self](const HttpResponse& reply) {
    const auto listener = self->listener_.lock();
    if (!listener) {
      self->receiveData(reply);
      return;
    }
    listener->handleReply([self, reply] { self->receiveData(reply); });
  });
}

void EPGDataRequest::receiveData(const HttpResponse& reply) {
  const auto listener = listener_.lock();
  if (reply.status != 200) {
    if (listener) listener->requestFailed(reply.status, reply.body);
    return;
  }
  auto body = Json::parse(reply.body);
  // An unusable body ends here without a word to the listener, and the chunk keeps its old stamp,
  // so a stale chunk is asked for again at the next refresh.
  if (!body || !body->is_object() || body->contains("error")) return;
  if (!Record(*body).record("_embedded").member("items").isList()) return;
  auto events = mapReply(*body);
  // Stamped before the listener runs, so the chunk already counts as loaded there. Without a clock
  // it stays unstamped.
  if (chunk_ && now_) {
    chunk_->lastDownloaded = now_();
    chunk_->channels = channels_;
  }
  if (listener) listener->gotDataChunk(events);
}

std::optional<EPGEvent> EPGDataRequest::filterEpgEventData(nlohmann::json programme) {
  const Record record(programme);
  if (!record.isObject()) return std::nullopt;
  const auto startAt = readTime(record, "start_at");
  const auto endAt = readTime(record, "end_at");
  if (!startAt || !endAt) return std::nullopt;
  EPGEvent event;
  event.startAt = *startAt;
  event.endAt = *endAt;
  // Read before `fields` takes the object over; unlike the two times, the id also stays in
  // `fields`.
  event.id = record.id("id");
  programme.erase("start_at");
  programme.erase("end_at");
  event.fields = std::move(programme);
  return event;
}

}  // namespace ostrel
