/*
 * Answers the requests of an operator's API from memory. handle() strips the API prefix, serves
 * sign-in and device registration directly, and sends the other paths through routeSession(),
 * which finds the account behind session_id and passes it to a route together with one reading of
 * the clock. Playback changes of a box go through setBox(), which queues the new state for every
 * socket of that login until takeMessages() collects it. Routes that change stored data set
 * dirty_, and handle() then writes the state file once. The constructor reads that file back,
 * after the built-in accounts exist.
 */
#include "demo/Operator.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>

namespace ostrel::demo {

using nlohmann::json;

namespace {

constexpr int defaultPerPage = 10;
constexpr int maxPerPage = 1000;
// These codes are the second argument of Response::error and need not equal the first: a full
// device list answers with 409 and 302. Only notFound and badRequest serve as both.
constexpr int badCredentials = 1101;
constexpr int sessionInvalid = 26;
constexpr int deviceLimitExceeded = 302;
constexpr int deviceUnassignError = 1600;
constexpr int notFound = 404;
constexpr int badRequest = 400;
// The cap for both directions: repeated fwd gives 2, 4, 8, 16 and then stays at 16.
constexpr int maxSpeed = 16;
constexpr const char* apiVersion = "2";
constexpr const char* boxModel = "STB";

Response notFoundReply() {
  return Response::error(notFound, notFound, "not_found", "There is nothing at this address.");
}
Response badInput(const std::string& what) { return Response::error(badRequest, badRequest, "bad_request", what); }

// Empty parts are dropped, so "/services/1/items" and "/services//1/items/" both give three parts.
// A path of slashes alone gives none, which callers must check before reading the first part.
std::vector<std::string> split(const std::string& path) {
  std::vector<std::string> parts;
  std::istringstream in(path);
  std::string part;
  while (std::getline(in, part, '/')) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

// The whole text must be a number: for "12a" stoll uses two of three characters and the result is
// empty. Text without digits, or too large for 64 bits, makes stoll throw, which ends the same
// way.
std::optional<std::int64_t> number(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  try {
    std::size_t used = 0;
    const std::int64_t value = std::stoll(*text, &used);
    if (used != text->size()) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The range is checked before the cast, so 3000000000 gives nothing instead of wrapping to another
// number.
std::optional<int> smallNumber(const std::optional<std::string>& text) {
  const auto value = number(text);
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return static_cast<int>(*value);
}

// Needs the six date and time fields, while the zone letter after them may be absent. A bare date
// such as "2024-05-01" fills three fields and gives nothing.
std::optional<std::int64_t> parseIso(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::tm parts{};
  char zone = 0;
  if (std::sscanf(text->c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                  &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &zone) < 6) {
    return std::nullopt;
  }
  // std::tm counts years from 1900 and months from 0, so 2024-05 is stored as 124 and 4.
  parts.tm_year -= 1900;
  parts.tm_mon -= 1;
  // timegm reads the fields as UTC; mktime would shift them by the time zone of the machine.
  return static_cast<std::int64_t>(timegm(&parts));
}

// Percent-encodes text for a query value, byte by byte. The bytes are taken as unsigned because a
// negative char would be invalid for isalnum and would give a wrong index into hex: "é" in UTF-8
// is C3 A9 and becomes "%C3%A9".
std::string encode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Joins 32 hex digits, each from the low four bits of one draw, so an id carries 128 bits.
std::string newSessionId() {
  static std::random_device device;
  static const char* hex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) id += hex[device() % 16];
  return id;
}

// Cuts one page out of a complete list. A missing or unreadable per_page becomes 10 and a page
// below 1 becomes 1; _total_entries still counts the whole list, so a client can work out how many
// pages there are.
Response page(const std::vector<json>& all, const Request& request) {
  const int perPage = std::clamp(smallNumber(request.param("per_page")).value_or(defaultPerPage), 1, maxPerPage);
  const int pageNumber = std::max(1, smallNumber(request.param("page")).value_or(1));
  json list = json::array();
  // Widened before multiplying, so that a large page number does not overflow int. Page 3 with 10
  // per page starts at index 20 and ends before 30; a page past the end gives an empty list.
  const std::size_t first = static_cast<std::size_t>(pageNumber - 1) * static_cast<std::size_t>(perPage);
  for (std::size_t i = first; i < all.size() && i < first + static_cast<std::size_t>(perPage); ++i) {
    list.push_back(all[i]);
  }
  return Response::json({{"_type", "collection"},
                         {"_name", "items"},
                         {"_total_entries", all.size()},
                         {"_per_page", perPage},
                         {"_page", pageNumber},
                         {"_embedded", {{"items", list}}}});
}

}  // namespace

// options_ has to be declared before catalogue_ in the class: members are initialised in
// declaration order, and the catalogue reads options_ because the parameter has already been moved
// from.
Operator::Operator(OperatorOptions options)
    : options_(std::move(options)), catalogue_(options_.dataDir, options_.channels, options_.publicBase + "/media") {
  Account demo{"demo", "demo", "Demo Viewer", 5, {{"ostrel-living-room", "TAB-2231-0457", "Tablet"}}, {}, nullptr};
  // Box numbers start at 1, so the first box is 40010001 with serial STB-9100-1001.
  for (int i = 1; i <= options_.boxes; ++i) {
    demo.boxes.push_back({std::to_string(40010000 + i), "STB-9100-" + std::to_string(1000 + i)});
  }
  // This subscriber has used every device place, so registering one more offers to free one.
  Account full{"full", "full", "Full House", 7, {}, {{"40020001", "STB-9200-1001"}}, nullptr};
  const char* models[] = {"Phone", "Tablet", "Phone", "Smart TV", "Tablet", "Phone", "Laptop"};
  // The count matches both the limit of 7 given above and the length of models; change the three
  // together.
  for (int i = 0; i < 7; ++i) {
    full.devices.push_back({"full-device-" + std::to_string(i + 1), "SN-77" + std::to_string(100 + i), models[i]});
  }
  // The key must equal the account's own login, since sockets remember account.login and
  // socketMessage() looks the account up by it.
  accounts_.emplace("demo", std::move(demo));
  accounts_.emplace("full", std::move(full));
  // Comes last because load() only restores data for accounts that are already present.
  load();
}

// A clock given in the options replaces the system clock, so the guide, the recordings and the box
// positions all follow it. The unit is whole epoch seconds.
std::int64_t Operator::now() const {
  if (options_.clock) return options_.clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Gives nullptr for a missing session, an unknown one, or one whose login has no account; callers
// must test for it before using the account.
Operator::Account* Operator::accountOfSession(const std::optional<std::string>& session) {
  if (!session) return nullptr;
  const auto found = sessions_.find(*session);
  if (found == sessions_.end()) return nullptr;
  const auto account = accounts_.find(found->second);
  return account == accounts_.end() ? nullptr : &account->second;
}

// Saves at once instead of setting dirty_, because that flag is acted on only at the end of
// handle(). If no session matched, nothing is written.
void Operator::endSessionsOf(const std::string& login) {
  if (std::erase_if(sessions_, [&](const auto& session) { return session.second == login; }) > 0) save();
}

// Creates and seeds the recordings on first use. Setting dirty_ gets the seeded set stored, so
// that after a restart load() restores it and this branch is not taken again.
Recordings& Operator::recordingsOf(Account& account) {
  if (!account.recordings) {
    account.recordings = std::make_unique<Recordings>();
    account.recordings->setQuota(options_.npvrQuotaSeconds);
    account.recordings->seed(catalogue_, now());
    dirty_ = true;
  }
  return *account.recordings;
}

Response Operator::handle(const Request& request) {
  const std::string prefix = apiPath;
  if (request.path.rfind(prefix, 0) != 0) return notFoundReply();
  // The listener hears each request under the API prefix before it is handled, including those
  // that are then refused.
  if (options_.heard) options_.heard(request);
  const std::string path = request.path.substr(prefix.size());
  Response response;
  // Sign-in and device registration come before a session exists and carry no API version.
  if (path == "/authenticate") {
    response = authenticate(request);
  } else if (path == "/register_device") {
    response = registerDevice(request);
  } else if (path == "/unassign_device") {
    response = unassignDevice(request);
  } else {
    response = routeSession(request, path);
  }
  // Saving waits until the route has finished, so several changes in one request cost a single
  // write.
  if (dirty_) save();
  return response;
}

// An unknown login and a wrong password get the same reply. Each successful sign-in adds a session
// and leaves the earlier ones of that login valid.
Response Operator::authenticate(const Request& request) {
  const auto login = request.param("login");
  const auto password = request.param("password");
  const auto account = login ? accounts_.find(*login) : accounts_.end();
  if (account == accounts_.end() || !password || account->second.password != *password) {
    return Response::error(409, badCredentials, "bad_credentials", "The login or the password is wrong.");
  }
  const std::string session = newSessionId();
  sessions_[session] = account->first;
  dirty_ = true;
  return Response::json({{"session_id", session}, {"login", account->first}});
}

Response Operator::registerDevice(const Request& request) {
  Account* account = accountOfSession(request.param("session_id"));
  if (!account) return Response::error(403, sessionInvalid, "session_invalid", "The session is not valid.");
  const auto uuid = request.param("device_uuid");
  if (!uuid || uuid->empty()) return badInput("A device needs its device_uuid.");
  // Checked before the limit, so a device that is already registered can register again on a full
  // account. With 7 of 7 places taken, "full-device-3" gets its id back while a new uuid gets the
  // limit error.
  for (const auto& device : account->devices) {
    if (device.id == *uuid) return Response::json({{"conax_device_id", device.id}});
  }
  if (account->devices.size() >= account->deviceLimit) {
    return Response::error(409, deviceLimitExceeded, "device_limit_exceeded",
                           "Every device place of this subscription is taken.");
  }
  // value_or covers a missing name and the test below an empty one; both become "Device". substr
  // accepts a uuid shorter than eight characters and takes what is there.
  const std::string model = request.param("device_profile_name").value_or("Device");
  account->devices.push_back({*uuid, "OST-" + uuid->substr(0, 8), model.empty() ? "Device" : model});
  dirty_ = true;
  return Response::json({{"conax_device_id", *uuid}});
}

Response Operator::unassignDevice(const Request& request) {
  Account* account = accountOfSession(request.param("session_id"));
  if (!account) return Response::error(403, sessionInvalid, "session_invalid", "The session is not valid.");
  const auto uuid = request.param("device_uuid");
  const auto before = account->devices.size();
  if (uuid) std::erase_if(account->devices, [&](const Device& device) { return device.id == *uuid; });
  // An unchanged size means that nothing was removed, which covers both a missing device_uuid and
  // one this account does not have.
  if (account->devices.size() == before) {
    return Response::error(409, deviceUnassignError, "device_unassign_error", "This device cannot be removed.");
  }
  dirty_ = true;
  return Response::json(json::object());
}

Response Operator::routeSession(const Request& request, const std::string& path) {
  if (request.header("X-QX-API-VERSION") != apiVersion) {
    return Response::error(badRequest, badRequest, "api_version_required",
                           "Send the header X-QX-API-VERSION with the value 2.");
  }
  // The client may repeat session_id; every copy must name the same session.
  const auto copies = request.params("session_id");
  Account* account = accountOfSession(request.param("session_id"));
  // Two equal copies pass; two different ones clear the account and lead to the same 403 as an
  // unknown session.
  for (const auto& copy : copies) {
    if (copy != copies.front()) account = nullptr;
  }
  if (!account) return Response::error(403, sessionInvalid, "session_invalid", "The session is not valid.");
  const std::int64_t at = now();
  // Done before any route reads the recordings. Accounts that have none yet are skipped here, so
  // routes that may create them through recordingsOf() call advance() themselves.
  if (account->recordings) account->recordings->advance(at);
  const Call call{request, *account, at};
  static const std::map<std::string, Route> routes = {
      {"/get_customer_info", &Operator::customerInfo},
      {"/services", &Operator::services},
      {"/devices", &Operator::devices},
  };
  // Whole paths are tried first, so "/services" lists the services, while "/services/1/items"
  // falls through to serviceRoute() by its first part.
  if (const auto route = routes.find(path); route != routes.end()) return (this->*route->second)(call);
  const auto parts = split(path);
  if (parts.empty()) return notFoundReply();
  if (parts[0] == "services") return serviceRoute(call, parts);
  if (parts[0] == "npvr_recordings") return npvrRoute(call, parts);
  if (parts[0] == "remote_control" && parts.size() == 2) return remoteRoute(call, parts[1]);
  return notFoundReply();
}

Response Operator::customerInfo(const Call& call) {
  Recordings& recordings = recordingsOf(call.account);
  recordings.advance(call.now);
  return Response::json({{"_type", "customer"},
                         {"login", call.account.login},
                         {"name", call.account.name},
                         {"start_margin", 2},
                         {"end_margin", 10},
                         {"npvr_quota", recordings.quota()},
                         {"npvr_quota_used", recordings.quotaUsed(call.now)}});
}

Response Operator::services(const Call&) { return Response::json(catalogue_.services()); }

// Lists registered devices and set-top boxes in one shape, so a client finds the id of a box under
// conax_device_id too. Boxes take no device place: registerDevice() counts only account.devices.
Response Operator::devices(const Call& call) {
  json list = json::array();
  const auto entry = [](const std::string& id, const std::string& serial, const std::string& model) {
    return json{{"conax_device_id", id},
                {"serial_number", serial},
                {"_embedded", {{"device_models", json::array({{{"name", model}}})}}}};
  };
  for (const auto& device : call.account.devices) list.push_back(entry(device.id, device.serial, device.model));
  for (const auto& target : call.account.boxes) list.push_back(entry(target.id, target.serial, boxModel));
  return Response::json({{"devices", list}});
}

// Expects "services", the service id, then "epgs" or "items", and for items optionally a product
// id. The guide exists only under the TV service.
Response Operator::serviceRoute(const Call& call, const std::vector<std::string>& parts) {
  const auto serviceId = smallNumber(parts.size() > 1 ? std::optional(parts[1]) : std::nullopt);
  if (!serviceId || parts.size() < 3) return notFoundReply();
  if (parts.size() == 3 && parts[2] == "epgs" && *serviceId == Catalogue::tvService) return guide(call);
  if (parts[2] != "items") return notFoundReply();
  if (parts.size() == 3) return serviceItems(call, *serviceId);
  if (parts.size() != 4) return notFoundReply();
  const auto product = catalogue_.product(smallNumber(parts[3]).value_or(0));
  if (!product) return notFoundReply();
  return Response::json(*product);
}

Response Operator::serviceItems(const Call& call, int serviceId) {
  const Request& request = call.request;
  // This list belongs to the account, not to the catalogue, so it is answered before search and
  // category are read.
  if (serviceId == Catalogue::npvrService) return page(recordingsOf(call.account).items(catalogue_, call.now), request);
  std::optional<std::string> search;
  // Only criteria that start with "products.name~" count, and the last of them wins:
  // "products.name~news" searches for "news".
  for (const auto& criterion : request.params("search_criteria[]")) {
    const std::string field = "products.name~";
    if (criterion.rfind(field, 0) == 0) search = criterion.substr(field.size());
  }
  const auto categoryText = request.param("category_id");
  const auto categoryId = smallNumber(categoryText);
  // A category_id that is present but unreadable is refused; treating it as absent would answer
  // with the top level instead.
  if (categoryText && !categoryId) return badInput("category_id is not a number.");
  const auto items = catalogue_.items(serviceId, categoryId, search, call.now);
  if (!items) return notFoundReply();
  return page(*items, request);
}

Response Operator::guide(const Call& call) {
  const auto from = parseIso(call.request.param("start_at"));
  const auto to = parseIso(call.request.param("end_at"));
  if (!from || !to) return badInput("start_at and end_at are ISO 8601 times.");
  json channels = json::array();
  for (const auto& text : call.request.params("channel_id[]")) {
    const auto channelId = smallNumber(text);
    // Unknown or unreadable channels are left out without failing the request, so the reply can
    // hold fewer channels than were asked for. A known channel without programmes still appears,
    // with an empty list.
    if (!channelId || !catalogue_.hasChannel(*channelId)) continue;
    json events = json::array();
    for (const auto& programme : catalogue_.programmes(*channelId, *from, *to, call.now)) {
      events.push_back(catalogue_.programmeJson(programme, call.now));
    }
    channels.push_back({{"id", *channelId}, {"_type", "services::tv::product"}, {"_embedded", {{"epgs", events}}}});
  }
  return Response::json(
      {{"_type", "collection"}, {"_total_entries", channels.size()}, {"_embedded", {{"items", channels}}}});
}

Response Operator::npvrRoute(const Call& call, const std::vector<std::string>& parts) {
  Recordings& recordings = recordingsOf(call.account);
  recordings.advance(call.now);
  const Request& request = call.request;
  // Deleting carries the recording's id in the path, as in "npvr_recordings/12/delete_recording";
  // the other operations are named by the second part and take their ids as parameters.
  if (parts.size() == 3 && parts[2] == "delete_recording") {
    const auto id = smallNumber(parts[1]);
    if (!id) return notFoundReply();
    dirty_ = true;
    return recordings.remove(*id);
  }
  if (parts.size() != 2) return notFoundReply();
  const std::string& operation = parts[1];
  if (operation == "get_folders") return Response::json(recordings.folders());
  // Set before the outcome is known, so an operation that is refused for its input still leads to
  // a save. get_folders returns above and does not set it.
  dirty_ = true;
  // Reads 64 bits because programme ids are std::int64_t; a missing and an unreadable parameter
  // both come back empty.
  const auto need = [&](const char* key) { return number(request.param(key)); };
  if (operation == "schedule_recording") {
    const auto epgId = need("options[epg_id]");
    return epgId ? recordings.schedule(catalogue_, *epgId, call.now) : badInput("options[epg_id] is missing.");
  }
  if (operation == "create_series_recording") {
    const auto epgId = need("epg_id");
    if (!epgId) return badInput("epg_id is missing.");
    return recordings.createSeries(catalogue_, *epgId, request.param("folder_name").value_or(""), call.now);
  }
  if (operation == "create_keyword_recording") {
    const auto keyword = request.param("keyword").value_or("");
    // Without a folder_name the keyword names the folder, and a missing channel_id is passed on as
    // an empty optional.
    return recordings.createKeyword(catalogue_, keyword, request.param("folder_name").value_or(keyword),
                                    smallNumber(request.param("channel_id")), call.now);
  }
  if (operation == "delete_schedule") {
    const auto id = smallNumber(request.param("npvr_schedule_id"));
    return id ? recordings.removeSchedule(*id, call.now) : badInput("npvr_schedule_id is missing.");
  }
  if (operation == "create_folder") return recordings.createFolder(request.param("name").value_or(""));
  if (operation == "update_folder") {
    const auto id = smallNumber(request.param("npvr_folder_id"));
    return id ? recordings.renameFolder(*id, request.param("name").value_or(""))
              : badInput("npvr_folder_id is missing.");
  }
  if (operation == "delete_folder") {
    const auto id = smallNumber(request.param("npvr_folder_id"));
    if (!id) return badInput("npvr_folder_id is missing.");
    // Only the exact value "0" passes false; a missing parameter or any other text passes true.
    return recordings.removeFolder(*id, request.param("keep_contents").value_or("1") != "0");
  }
  if (operation == "update_recording") {
    const auto id = smallNumber(request.param("npvr_recording_id"));
    const auto folderId = smallNumber(request.param("folder_id"));
    if (!id || !folderId) return badInput("npvr_recording_id and folder_id are needed.");
    return recordings.move(*id, *folderId);
  }
  dirty_ = false;
  return notFoundReply();
}

// Searches the given account only, so the id of another account's box finds nothing. The pointer
// leads into the account's vector and holds as long as no box is added or removed.
Operator::Box* Operator::box(Account& account, const std::optional<std::string>& id) {
  if (!id) return nullptr;
  for (auto& target : account.boxes) {
    if (target.id == *id) return &target;
  }
  return nullptr;
}

// The stored position belongs to the moment `since`; while playing, the current one is worked out
// from the time passed. From 100 at speed 2, 30 seconds later gives 160; at speed -16, 10 seconds
// later gives -60, which is raised to 0. A paused box is "playing" at speed 0 and so stays where
// it is.
double Operator::positionOf(const Box& target, std::int64_t at) const {
  if (target.state != "playing") return target.position;
  return std::max(0.0, target.position + static_cast<double>(at - target.since) * target.speed);
}

std::string Operator::boxMessage(const Box& target) const {
  json args = {{"device_id", target.id}, {"speed", target.speed}};
  args["product_id"] = target.productId ? json(*target.productId) : json(nullptr);
  return json{{"_type", "set_state"}, {"state", target.state}, {"args", args}}.dump();
}

void Operator::setBox(Account& account, Box& target, const std::string& state, std::optional<int> productId,
                      double speed) {
  const std::int64_t at = now();
  // Must run before state, since and speed are overwritten, as positionOf() needs the old values.
  // A box at 40 that played 20 seconds at speed 1 is fixed at 60 and goes on from there at the new
  // speed.
  target.position = positionOf(target, at);
  target.since = at;
  // Another product starts at 0. An empty id differs from a set one, so stopping resets the
  // position too.
  if (productId != target.productId) target.position = 0;
  target.state = state;
  target.productId = productId;
  target.speed = speed;
  // Comes last so that the message carries the new state. Box states are not part of the state
  // file, hence no dirty_.
  push(account.login, boxMessage(target));
}

Response Operator::remoteRoute(const Call& call, const std::string& command) {
  const Request& request = call.request;
  if (command == "get_pushserver_url") {
    std::string base = options_.publicBase;
    if (base.rfind("http", 0) == 0) base.replace(0, 4, "ws");
    // Dereferencing is allowed here because routeSession() lets no request through without a
    // session_id.
    return Response::json({{"pushserver_url", base + "/push?session_id=" + encode(*request.param("session_id"))}});
  }
  const auto target = box(call.account, request.param("remote_device_uuid"));
  if (command == "set_state" && !request.param("remote_device_uuid")) {
    // The device's own playback state; a box that was mirrored keeps playing on its own.
    return Response::json({{"name", request.param("options[name]").value_or("inactive")}});
  }
  if (!target) return Response::error(409, notFound, "device_not_found", "There is no such set-top box.");
  if (command == "get_state") {
    json state = {{"name", target->state}, {"speed", target->speed}, {"position", positionOf(*target, call.now)}};
    state["product_id"] = target->productId ? json(*target->productId) : json(nullptr);
    return Response::json(state);
  }
  if (command == "set_state") {
    const auto productId = smallNumber(request.param("options[product_id]"));
    const std::string state = request.param("options[name]").value_or("idle");
    // Without a product id the current product is kept, which also keeps the position. Any state
    // other than "playing" gets speed 0.
    setBox(call.account, *target, state, productId ? productId : target->productId, state == "playing" ? 1 : 0);
    return Response::json({{"name", target->state}});
  }
  return boxCommand(call, *target, command);
}

Response Operator::boxCommand(const Call& call, Box& target, const std::string& command) {
  const bool playing = target.state == "playing";
  if (command == "start_playback") {
    const auto productId = smallNumber(call.request.param("product_id"));
    if (!productId || !catalogue_.product(*productId)) return notFoundReply();
    setBox(call.account, target, "playing", productId, 1);
    const auto position = call.request.param("position");
    // Has to follow setBox(), which would otherwise reset or recompute the position. It has just
    // set `since` to the present, so playback counts on from the value given here. Text that is
    // not a number gives 0.
    if (position) target.position = std::max(0.0, std::strtod(position->c_str(), nullptr));
    return Response::json({{"name", target.state}});
  }
  if (command == "vol_up" || command == "vol_down") {
    // Moves in steps of 5 within 0 to 100: 98 goes up to 100, not 103. Sockets are not told of
    // volume changes.
    target.volume = std::clamp(target.volume + (command == "vol_up" ? 5 : -5), 0, 100);
    return Response::json({{"volume", target.volume}});
  }
  // A box without a product answers every command but stop with its unchanged state. The follow
  // branch relies on this when it dereferences productId.
  if (!target.productId && command != "stop") return Response::json({{"name", target.state}});
  if (command == "play") {
    setBox(call.account, target, "playing", target.productId, 1);
  } else if (command == "pause") {
    setBox(call.account, target, "playing", target.productId, 0);
  } else if (command == "fwd") {
    // Doubles only when already running forward faster than normal; from normal play, pause or
    // rewind it starts at 2.
    const double speed = playing && target.speed > 1 ? std::min<double>(target.speed * 2, maxSpeed) : 2;
    setBox(call.account, target, "playing", target.productId, speed);
  } else if (command == "rwd") {
    // The mirror of fwd: -2, -4, -8, -16 and then no further. A box running forward at 8 goes
    // straight to -2.
    const double speed = playing && target.speed < 0 ? std::max<double>(target.speed * 2, -maxSpeed) : -2;
    setBox(call.account, target, "playing", target.productId, speed);
  } else if (command == "stop") {
    setBox(call.account, target, "stopped", std::nullopt, 0);
  } else if (command == "follow") {
    // The box hands its playback to the device: the device is told what and where, the box stops.
    const double position = std::floor(positionOf(target, call.now) * 10) / 10;
    push(call.account.login, json{{"_type", "RC"},
                                  {"command", "start_playback"},
                                  {"args", {{"product_id", *target.productId}, {"position", position}}}}
                                 .dump());
    setBox(call.account, target, "stopped", std::nullopt, 0);
  } else {
    return notFoundReply();
  }
  return Response::json({{"name", target.state}});
}

// Only queues the text for each open socket of the login; with none open, the message is dropped.
void Operator::push(const std::string& login, const std::string& message) {
  for (auto& [id, socket] : sockets_) {
    if (socket.login == login) socket.outbox.push_back(message);
  }
}

// Returns 0 when the session is not valid. The counter only rises, so the id of a closed socket is
// not given out again.
int Operator::openSocket(const Request& request) {
  Account* account = accountOfSession(request.param("session_id"));
  if (!account) return 0;
  const int id = nextSocket_++;
  Socket& socket = sockets_[id];
  socket.login = account->login;
  // A new listener first gets the present state of each box, so it need not wait for the next
  // change.
  for (const auto& target : account->boxes) socket.outbox.push_back(boxMessage(target));
  return id;
}

void Operator::socketMessage(int socket, const std::string& text) {
  const auto found = sockets_.find(socket);
  if (found == sockets_.end()) return;
  // A box reports its own state: {"_type": "set_state", "state", "args": {"device_id", "product_id", "speed"}}.
  const json message = json::parse(text, nullptr, false);
  // With exceptions turned off, unreadable text parses to a discarded value, which is not an
  // object and is ignored here.
  if (!message.is_object() || message.value("_type", "") != "set_state" || !message.contains("args")) return;
  const json& args = message["args"];
  Account& account = accounts_.at(found->second.login);
  Box* target = box(account, args.value("device_id", std::string()));
  if (!target) return;
  // A missing or null product_id leaves this empty, and setBox() then clears the product and
  // resets the position.
  std::optional<int> productId;
  if (args.contains("product_id") && args["product_id"].is_number_integer()) productId = args["product_id"].get<int>();
  const double speed = args.contains("speed") && args["speed"].is_number() ? args["speed"].get<double>() : 1;
  // The report goes back out to all sockets of the account, including the one it came from.
  setBox(account, *target, message.value("state", "idle"), productId, speed);
}

// Hands over the queue in the order it was filled and leaves it empty, so each message is given
// out once. An unknown socket gives an empty list.
std::vector<std::string> Operator::takeMessages(int socket) {
  const auto found = sockets_.find(socket);
  if (found == sockets_.end()) return {};
  return std::exchange(found->second.outbox, {});
}

void Operator::closeSocket(int socket) { sockets_.erase(socket); }

void Operator::load() {
  if (!options_.stateFile || !std::filesystem::exists(*options_.stateFile)) return;
  std::ifstream in(*options_.stateFile);
  const json state = json::parse(in, nullptr, false);
  if (!state.is_object()) return;
  // Named copies are needed because items() refers to the object it is called on; a temporary from
  // value() would be gone while the loop runs.
  const json sessions = state.value("sessions", json::object());
  const json accounts = state.value("accounts", json::object());
  for (const auto& [session, login] : sessions.items()) {
    if (login.is_string() && accounts_.count(login.get<std::string>())) sessions_[session] = login.get<std::string>();
  }
  for (const auto& [login, data] : accounts.items()) {
    const auto account = accounts_.find(login);
    if (account == accounts_.end() || !data.is_object()) continue;
    // A stored list replaces the built-in one, even when empty, so a device the user removed does
    // not return at the next start.
    if (data.contains("devices")) {
      account->second.devices.clear();
      for (const auto& device : data["devices"]) {
        account->second.devices.push_back(
            {device.value("id", ""), device.value("serial", ""), device.value("model", "")});
      }
    }
    if (data.contains("recordings")) {
      account->second.recordings = std::make_unique<Recordings>(Recordings::fromJson(data["recordings"]));
      // The quota is taken from the current options, so a changed setting also applies to restored
      // recordings.
      account->second.recordings->setQuota(options_.npvrQuotaSeconds);
    }
  }
}

void Operator::save() {
  dirty_ = false;
  if (!options_.stateFile) return;
  json state = {{"sessions", sessions_}, {"accounts", json::object()}};
  for (const auto& [login, account] : accounts_) {
    json data = {{"devices", json::array()}};
    for (const auto& device : account.devices) {
      data["devices"].push_back({{"id", device.id}, {"serial", device.serial}, {"model", device.model}});
    }
    // Left out while the account has none, so that they are still seeded on first use after a
    // restart.
    if (account.recordings) data["recordings"] = account.recordings->toJson();
    state["accounts"][login] = data;
  }
  const auto& path = *options_.stateFile;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  const auto temporary = path.string() + ".new";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the rename. The new file lies beside the old one, so the rename stays within one
  // directory and replaces the old state in a single step.
  std::ofstream(temporary) << state.dump(1);
  std::filesystem::rename(temporary, path);
}

}  // namespace ostrel::demo
