/*
 * Asks for the subscriber's services and turns the reply into the top row of the menu. A good
 * reply is filtered, announced to the receivers, grouped by kind and completed with the menu
 * file's entries before the consumer gets it; the raw list then goes to the channel list. A failed
 * reply arms a new request for when the pop-ups are gone. waiting_ keeps a consumer from having
 * two requests under way, and predefined_ survives from one reply to the next until clear()
 * empties it.
 */
#include "data/providers/ServicesListDataProvider.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "app/AppController.h"
#include "data/http/ErrorHandler.h"
#include "data/http/MWHelper.h"
#include "helpers/Gettext.h"
#include "helpers/Json.h"
#include "helpers/Log.h"
#include "helpers/Record.h"
#include "helpers/Url.h"

namespace ostrel {
namespace {

// The kinds of service the client shows; the texts are matched exactly.
constexpr std::array<std::string_view, 5> kAvailableServices{"TV", "VOD", "Catchup Channel", "NPVR", "Internet radio"};
constexpr std::string_view kTv = "TV";
constexpr std::string_view kRecordings = "NPVR";

bool isAvailable(std::string_view type) {
  return std::find(kAvailableServices.begin(), kAvailableServices.end(), type) != kAvailableServices.end();
}

// Changes the node in place; a node without a text `name` stays as it is.
void translateName(nlohmann::json& node) {
  if (!node.is_object()) return;
  const auto name = node.find("name");
  if (name != node.end() && name->is_string()) *name = gettext(name->get<std::string>());
}

SharedRecord serviceRecord(const nlohmann::json& service) {
  auto record = makeRecord();
  for (const auto& [key, value] : service.items()) {
    // These three members are left out here and put back below under the client's own names.
    // Because that happens after the loop, `_type` wins over a plain `type` in the same service.
    if (key == "_type" || key == "_total_entries" || key == "_embedded") continue;
    (*record)[key] = value;
  }
  if (service.contains("_type")) (*record)["type"] = service["_type"];
  if (service.contains("_total_entries")) (*record)["totalResults"] = service["_total_entries"];
  if (service.contains("_embedded")) (*record)["embedded"] = service["_embedded"];
  return record;
}

}  // namespace

// Both references are kept for later calls, so the package files and the channel list must outlive
// this provider.
ServicesListDataProvider::ServicesListDataProvider(const PackageFiles& package, ChannelListProvider& channels,
                                                   std::string menuFile)
    : package_(package), channels_(channels), menuFile_(std::move(menuFile)) {
  loadNodesFromFile();
}

void ServicesListDataProvider::loadNodesFromFile() {
  // Emptied before reading, so a file that cannot be read or parsed leaves no entries from an
  // earlier load.
  predefined_.clear();
  const auto text = package_.read(menuFile_);
  if (!text) return;
  const auto file = Json::parse(*text);
  if (!file) return;
  for (const auto item : Record(*file).list("items")) {
    if (!item.isObject()) continue;
    auto node = *item.json();
    translateName(node);
    // Names are translated on two levels, the entry and its direct children; anything nested
    // deeper keeps its text.
    if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
      for (auto& child : *children) translateName(child);
    }
    predefined_.push_back(std::move(node));
  }
}

void ServicesListDataProvider::clear() {
  waiting_.clear();
  // The menu entries go too, so loadNodesFromFile() has to run before the next reply if they are
  // to appear in the row.
  predefined_.clear();
  rawData_ = nlohmann::json::array();
}

void ServicesListDataProvider::getData(const std::shared_ptr<DataConsumer>& consumer, Range /*range*/) {
  // The insertion doubles as the test: it fails when this consumer is already waiting, and then no
  // second request is sent.
  if (!consumer || !waiting_.insert(consumer).second) return;
  std::weak_ptr<DataConsumer> weak = consumer;
  MWHelper::send("services", Url::api("/services"), lifetime_,
                 [this, weak](const HttpResponse& reply) { receive(weak, reply); });
}

std::vector<SharedRecord> ServicesListDataProvider::filterItems(const Record& services) {
  std::vector<SharedRecord> kept;
  for (const auto service : services.elements()) {
    if (!service.isObject()) continue;
    // An absent value never equals a text, so a service without `expires_at` passes this test.
    if (service.text("expires_at") == "") continue;
    const auto type = service.text("service_type");
    if (!type || !isAvailable(*type)) continue;
    auto record = serviceRecord(*service.json());
    // Replaces the type copied from the reply, so that the record carries the kind
    // NpvrDataProvider declares.
    if (*type == kRecordings) (*record)["type"] = "npvr";
    kept.push_back(std::move(record));
  }
  return kept;
}

// Groups by service type, then moves TV to the front. Services VOD, TV, TV, NPVR form the groups
// VOD, TV, NPVR and come out as one TV group of two, then VOD, then NPVR.
std::vector<SharedRecord> ServicesListDataProvider::mergeServicesByTag(const std::vector<SharedRecord>& services) {
  std::vector<std::pair<std::string, std::vector<SharedRecord>>> byType;  // in order of first appearance
  for (const auto& service : services) {
    const auto type = Record(*service).text("service_type").value_or("");
    auto group = std::find_if(byType.begin(), byType.end(), [&](const auto& entry) { return entry.first == type; });
    // Inserting may move the vector's storage, so the iterator is taken from the result of the
    // insertion.
    if (group == byType.end()) group = byType.insert(byType.end(), {type, {}});
    group->second.push_back(service);
  }
  // The stable form keeps the other kinds in their order of first appearance.
  std::stable_partition(byType.begin(), byType.end(), [](const auto& entry) { return entry.first == kTv; });

  std::vector<SharedRecord> merged;
  for (const auto& [type, members] : byType) {
    if (members.size() == 1) {
      // A lone service goes in as the same shared record the receivers were given, so a change to
      // it shows in both places.
      merged.push_back(members.front());
      continue;
    }
    auto children = nlohmann::json::array();
    // Inside a group the services are copies, so later changes to the original records do not
    // reach these children.
    for (const auto& member : members) children.push_back(*member);
    merged.push_back(makeRecord({{"id", -1},
                                 {"name", type},
                                 {"service_type", type},
                                 {"type", "service"},
                                 {"totalResults", members.size()},
                                 {"children", std::move(children)}}));
  }
  return merged;
}

void ServicesListDataProvider::attachPredefinedNodes(std::vector<SharedRecord>& topRow) const {
  for (const auto& node : predefined_) {
    // Counted afresh for each entry, so entries already inserted shift the later ones and the
    // order in the menu file matters.
    const auto count = static_cast<std::int64_t>(topRow.size());
    const auto position = Record(node).integer("position").value_or(0);
    // 0 appends; below 0 counts from the end. A position outside the row goes to its nearer end.
    std::int64_t at = position > 0 ? position : (position == 0 ? count + 1 : count + 1 + position);
    // In a row of four, position 2 inserts before the second entry, 0 gives 5 and appends, and -1
    // gives 4, just before the last. Position 9 is cut to 5, and -9, which works out as -4, is
    // raised to 1.
    at = std::clamp<std::int64_t>(at, 1, count + 1);
    topRow.insert(topRow.begin() + (at - 1), makeRecord(node));
  }
}

void ServicesListDataProvider::askAgainWhenClosed(const std::weak_ptr<DataConsumer>& consumer,
                                                  const std::shared_ptr<PopUp>& before) {
  const auto shown = AppController::getActivePopUp();
  // The same pop-up as before the failure means that nothing new was put up, so no new request is
  // armed.
  if (!shown || shown == before) return;
  // Without its services the menu is empty for good: closing the error is the subscriber's retry,
  // however it closes, and also when other pop-ups took its place and have gone in their turn.
  AppController::whenPopUpsGone(lifetime_.bind([this, consumer] {
    if (const auto again = consumer.lock()) getData(again, {});
  }));
}

void ServicesListDataProvider::receive(const std::weak_ptr<DataConsumer>& weak, const HttpResponse& reply) {
  // Comes before the failure path: a consumer still listed here would have its next request turned
  // away by getData().
  waiting_.erase(weak);
  std::erase_if(waiting_, [](const auto& consumer) { return consumer.expired(); });
  // A reply that holds no services list, whatever its status, leaves the menu as empty as a failed
  // one: the subscriber is told and may ask again.
  const auto body = MWHelper::success(reply);
  if (!body || !body->is_object()) {
    Log::warning("ServicesListDP: no services list, status " + std::to_string(reply.status));
    // Remembered before the error is handled, since a new pop-up can only be recognised by
    // comparing with it.
    const auto before = AppController::getActivePopUp();
    ErrorHandler::handleError(reply);
    // An error meant for the login screen (bad credentials, the device limit) shows nothing over the
    // menu; the general error stands in, so that there is something to close and ask again.
    if (AppController::getActivePopUp() == before) ErrorHandler::generalError({});
    askAgainWhenClosed(weak, before);
    return;
  }
  const Record envelope(*body);
  const auto services = envelope.record("_embedded").member("services");
  // Anything but a list becomes an empty array, so the steps below run as for a subscriber without
  // services.
  rawData_ = services.isList() ? *services.json() : nlohmann::json::array();

  const auto kept = filterItems(Record(rawData_));
  if (receivers_.setServices) receivers_.setServices(kept);
  // With no kept service this is null, and the two receivers below are still called, so they must
  // accept null.
  const auto first = kept.empty() ? nullptr : kept.front();
  if (receivers_.setPlaybackService) receivers_.setPlaybackService(first);
  if (receivers_.setRemoteService) receivers_.setRemoteService(first);

  auto topRow = mergeServicesByTag(kept);
  attachPredefinedNodes(topRow);
  // May remove entries, so it runs before the row is counted and handed to the consumer.
  if (receivers_.checkServicesList) receivers_.checkServicesList(topRow);

  if (const auto consumer = weak.lock()) {
    // The whole row goes over as one page: the total equals the number of entries and the offset
    // is 0.
    ProviderReply record{static_cast<int>(topRow.size()), topRow, envelope.text("_name").value_or(""),
                         envelope.text("_type").value_or("")};
    consumer->onData(record, 0, static_cast<int>(topRow.size()));
  }
  // Gets the list as it came, unfiltered and ungrouped, and gets it even when the consumer has
  // gone.
  channels_.setService(rawData_);
}

}  // namespace ostrel
