/*
 * Passes each reply through a few random draws that may turn it into a fault. An error reply
 * replaces the original and ends the matter; otherwise a JSON reply may first have one member
 * removed or overwritten, and any reply that still has a body may then be cut short. The draws
 * share one seeded generator, so their order matters: an added or moved draw changes every fault
 * that follows for the same seed.
 */
#include "demo/ReplyFaults.h"

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace ostrel::demo {

using nlohmann::json;

namespace {

// Every status a middleware or a proxy in front of it might send, with the error codes the client
// tells apart and some it does not know.
struct ErrorCase {
  int status;
  int code;  // 0: the body is not the middleware's error object
};
constexpr std::array kErrors{ErrorCase{400, 400},  ErrorCase{401, 0},    ErrorCase{403, 26},   ErrorCase{403, 0},
                             ErrorCase{404, 404},  ErrorCase{408, 0},    ErrorCase{409, 26},   ErrorCase{409, 302},
                             ErrorCase{409, 1101}, ErrorCase{409, 1600}, ErrorCase{409, 1700}, ErrorCase{409, 2702},
                             ErrorCase{409, 9999}, ErrorCase{409, 0},    ErrorCase{429, 0},    ErrorCase{500, 500},
                             ErrorCase{502, 0},    ErrorCase{503, 0},    ErrorCase{504, 0},    ErrorCase{204, 0},
                             ErrorCase{301, 0},    ErrorCase{200, 0}};

// Bodies that are no error object: nothing, a proxy's page, JSON of the wrong shape.
const std::array<const char*, 6> kOddBodies{
    "", "<html><body>Bad Gateway</body></html>", "null", "[]", "{\"error\":7}", "{\"error\":{\"code\":\"26\"}}"};

// Every member of a document, as a pointer into it, containers before their contents.
void collectMembers(const json& value, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      // The key is appended as one unescaped token, so a key containing a slash still addresses a
      // single member.
      out.push_back(at / key);
      collectMembers(member, at / key, out);
    }
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      out.push_back(at / i);
      collectMembers(value[i], at / i, out);
    }
  }
}

const std::array<json, 12>& replacements() {
  static const std::array<json, 12> values{json(nullptr),
                                           json(""),
                                           json(0),
                                           json(-1),
                                           json(std::numeric_limits<double>::max()),
                                           json(std::numeric_limits<std::int64_t>::min()),
                                           json(2.5),
                                           json(true),
                                           json::array(),
                                           json::object(),
                                           json("not what you expected"),
                                           json(std::string(4000, 'W'))};
  return values;
}

}  // namespace

Response ReplyFaults::apply(Response reply) {
  // Returns before the first draw, so replies passed while disabled do not advance the generator.
  if (!enabled_) return reply;
  if (chance(rates_.errorStatus)) return errorReply();
  if (reply.contentType == "application/json" && chance(rates_.damagedMember)) damageMember(reply);
  // The new length runs from 0 to size - 1, so at least one byte goes: a body of 10 bytes keeps 0
  // to 9. The emptiness test must come before below(), whose count - 1 would wrap around at zero.
  if (chance(rates_.cutBody) && !reply.body.empty()) reply.body.resize(below(reply.body.size()));
  return reply;
}

Response ReplyFaults::errorReply() {
  const auto& chosen = kErrors[below(kErrors.size())];
  // Even a status with an error code gets an odd body in about one case in five; code 0 gets one
  // every time.
  if (chosen.code != 0 && chance(0.8)) return Response::error(chosen.status, chosen.code, "fault", "Injected.");
  return {chosen.status, "text/html", kOddBodies[below(kOddBodies.size())]};
}

void ReplyFaults::damageMember(Response& reply) {
  json document = json::parse(reply.body, nullptr, false);
  if (document.is_discarded()) return;
  std::vector<json::json_pointer> members;
  collectMembers(document, json::json_pointer(), members);
  // A bare scalar or an empty container has no members, so the whole document is replaced.
  if (members.empty()) {
    document = replacements()[below(replacements().size())];
  } else {
    const auto& target = members[below(members.size())];
    if (chance(0.25)) {
      // A quarter of the damaged members are removed through their parent, which is an object or
      // an array because collectMembers descends into nothing else. An array index is held as text
      // in the pointer and has to be converted back to a number.
      const auto parent = target.parent_pointer();
      auto& container = document.at(parent);
      if (container.is_object())
        container.erase(target.back());
      else
        container.erase(container.begin() + static_cast<std::ptrdiff_t>(std::stoul(target.back())));
    } else {
      document.at(target) = replacements()[below(replacements().size())];
    }
  }
  reply.body = document.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace ostrel::demo
