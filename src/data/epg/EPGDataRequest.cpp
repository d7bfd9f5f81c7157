#include "data/epg/EPGDataRequest.h"

#include <string_view>
#include <utility>

#include "data/http/MWHelper.h"
#include "helpers/Json.h"

namespace ostrel {
namespace {

constexpr std::string_view kLabel = "channels";
// "YYYY-MM-DDThh:mm:ss"; whatever follows the seconds is ignored.
constexpr std::size_t kIsoLength = 19;

std::optional<double> readTime(const Record& programme, std::string_view key) {
  const auto text = programme.text(key);
  if (!text || text->size() < kIsoLength || !Time::iso8601ToDate(*text)) return std::nullopt;
  // The text is well formed, so no "now" fallback can come into play.
  return Time([] { return 0.0; }).iso8601ToTimestamp(*text);
}

Url buildUrl(const std::vector<SharedRecord>& channels, double startTime, double endTime) {
  auto url = Url::api("/services");
  url.path(Id(EPGDataRequest::kServiceId)).path("epgs");
  url.query("start_at", Time::timestampToIso8601(startTime)).query("end_at", Time::timestampToIso8601(endTime));
  for (const auto& channel : channels) {
    if (const auto id = Record(*channel).id("id")) url.query("channel_id[]", *id);
  }
  return url;
}

EPGEventMap mapReply(const Record& body) {
  EPGEventMap out;
  for (const auto& channel : body.record("_embedded").list("items")) {
    const auto id = channel.id("id");
    if (!id) continue;
    std::vector<EPGEventPtr> events;
    for (const auto& programme : channel.record("_embedded").list("epgs")) {
      if (auto event = EPGDataRequest::filterEpgEventData(programme)) {
        events.push_back(std::make_shared<EPGEvent>(std::move(*event)));
      }
    }
    out[*id] = std::move(events);  // a channel listed twice keeps its later list
  }
  return out;
}

}  // namespace

EPGDataRequest::EPGDataRequest(std::vector<SharedRecord> channels, double startTime, double endTime, Time::Now now)
    : channels_(std::move(channels)), url_(buildUrl(channels_, startTime, endTime)), now_(std::move(now)) {}

void EPGDataRequest::start(const Lifetime& owner) {
  // The reply holds the listener and the chunk it needs, so the request object may go meanwhile.
  auto self = std::make_shared<EPGDataRequest>(*this);
  MWHelper::send(kLabel, url_, owner, [self](const HttpResponse& reply) { self->receiveData(reply); });
}

void EPGDataRequest::receiveData(const HttpResponse& reply) {
  const auto listener = listener_.lock();
  if (reply.status != 200) {
    if (listener) listener->requestFailed(reply.status, reply.body);
    return;
  }
  const auto body = Json::parse(reply.body);
  if (!body || !body->is_object() || body->contains("error")) return;
  const Record record(*body);
  if (!record.record("_embedded").member("items").isList()) return;
  auto events = mapReply(record);
  if (chunk_ && now_) chunk_->lastDownloaded = now_();
  if (listener) listener->gotDataChunk(events);
}

std::optional<EPGEvent> EPGDataRequest::filterEpgEventData(const Record& programme) {
  if (!programme.isObject()) return std::nullopt;
  const auto startAt = readTime(programme, "start_at");
  const auto endAt = readTime(programme, "end_at");
  if (!startAt || !endAt) return std::nullopt;
  EPGEvent event;
  event.startAt = *startAt;
  event.endAt = *endAt;
  event.id = programme.id("id");
  for (const auto& [key, value] : programme.members()) {
    if (key == "start_at" || key == "end_at") continue;
    event.fields[key] = *value.json();
  }
  return event;
}

}  // namespace ostrel
