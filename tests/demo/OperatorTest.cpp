/*
 * Runs the demo operator in the test's own process: requests are built by hand, passed to
 * handle(), and the JSON that comes back is compared. Most tests sign in first and put the session
 * id into the query of each later call. The operator reads its time from the fixture, so a test
 * moves through hours or days by changing one number. The push channel is tested in the same way,
 * with messages taken from a queue instead of a network socket.
 */
#include "demo/Operator.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

namespace ostrel::demo {
namespace {

using nlohmann::json;

constexpr std::int64_t noon = 1710072000;  // 2024-03-10T12:00:00Z
constexpr std::int64_t minute = 60;

class OperatorTest : public ::testing::Test {
protected:
  // The clock reads the fixture's member each time it is called, so a later change to now reaches
  // an operator that already exists. It captures this, so the operator must not outlive the
  // fixture.
  OperatorOptions options(int channels = 40) {
    OperatorOptions result;
    result.dataDir = OSTREL_DEMO_DATA_DIR;
    result.publicBase = "http://127.0.0.1:9999";
    result.channels = channels;
    result.clock = [this] { return now; };
    return result;
  }

  // The target is the path after the API prefix, with its query already encoded. An empty version
  // leaves the header out altogether, as the sign-in and device calls do.
  static Response call(Operator& op, const std::string& target, const std::string& version = "2") {
    Request request = Request::get(std::string(Operator::apiPath) + target);
    if (!version.empty()) request.withHeader("X-QX-API-VERSION", version);
    return op.handle(request);
  }
  // Parsing throws on a body that is not JSON, which fails the test at the call.
  static json body(const Response& response) { return json::parse(response.body); }
  // The demo accounts used here have a password equal to the login. A refused login has no
  // session_id, and converting the missing value to a string throws, so a test cannot go on
  // without a session.
  static std::string login(Operator& op, const std::string& user = "demo") {
    return body(call(op, "/authenticate?login=" + user + "&password=" + user, ""))["session_id"];
  }

  std::int64_t now = noon;
};

TEST_F(OperatorTest, LogsInAndRefusesAWrongOrMissingSession) {
  Operator op(options());
  const auto refused = call(op, "/authenticate?login=demo&password=nope", "");
  EXPECT_EQ(refused.status, 409);
  EXPECT_EQ(body(refused)["error"]["code"], 1101);

  const std::string session = login(op);
  ASSERT_EQ(session.size(), 32u);
  EXPECT_EQ(
      call(op, "/register_device?session_id=" + session + "&device_uuid=abc&device_profile_name=Phone", "").status,
      200);
  EXPECT_EQ(call(op, "/services?session_id=" + session).status, 200);
  // The customer-information request carries the session twice; both copies must agree.
  EXPECT_EQ(call(op, "/get_customer_info?session_id=" + session + "&session_id=" + session).status, 200);

  // The last request carries a valid session followed by a different one, and is refused like a
  // request with none.
  for (const std::string& bad :
       std::vector<std::string>{"/services", "/services?session_id=nope",
                                "/get_customer_info?session_id=" + session + "&session_id=other"}) {
    const auto reply = call(op, bad);
    EXPECT_EQ(reply.status, 403) << bad;
    EXPECT_EQ(body(reply)["error"]["code"], 26) << bad;
  }
}

TEST_F(OperatorTest, AsksForApiVersionTwoExceptBeforeTheSession) {
  Operator op(options());
  const std::string session = login(op);  // sign-in carries no version header
  // The comparison is exact: "2 " with a trailing space is refused just like a wrong number.
  const struct {
    std::string version;
    int status;
  } cases[] = {{"", 400}, {"1", 400}, {"2 ", 400}, {"2", 200}};
  for (const auto& c : cases) {
    EXPECT_EQ(call(op, "/services?session_id=" + session, c.version).status, c.status) << "'" << c.version << "'";
  }
}

TEST_F(OperatorTest, PagesAListWithTotals) {
  Operator op(options(25));
  const std::string session = login(op);
  // Pages hold 10 items unless told otherwise, so page 3 of 25 starts at (3 - 1) * 10 + 1 = 21 and
  // has the 5 that are left.
  const auto third = body(call(op, "/services/1/items?page=3&session_id=" + session));
  EXPECT_EQ(third["_type"], "collection");
  EXPECT_EQ(third["_total_entries"], 25);
  EXPECT_EQ(third["_page"], 3);
  EXPECT_EQ(third["_per_page"], 10);
  ASSERT_EQ(third["_embedded"]["items"].size(), 5u);
  EXPECT_EQ(third["_embedded"]["items"][0]["lcn"], 21);

  // A page size above the total gives the whole list, and a page past the end gives an empty list,
  // not an error.
  const auto whole = body(call(op, "/services/1/items?per_page=500&session_id=" + session));
  EXPECT_EQ(whole["_embedded"]["items"].size(), 25u);
  EXPECT_TRUE(body(call(op, "/services/1/items?page=4&session_id=" + session))["_embedded"]["items"].empty());

  // A category page and a search find films by their accented names too.
  const auto search = body(call(op,
                                "/services/2/items?recursive=true&search_criteria[]=products.name~%C5%BC%C3%B3%C5%82ty"
                                "&page=1&session_id=" +
                                    session));
  // The encoded search text is "żółty" in small letters while the film's name has a capital Ż, so
  // ignoring case has to work beyond ASCII.
  ASSERT_EQ(search["_total_entries"], 1);
  EXPECT_EQ(search["_embedded"]["items"][0]["name"], "Żółty Rower");
}

TEST_F(OperatorTest, GuideIsGaplessAndTheSameOnEveryAsk) {
  Operator op(options());
  const std::string session = login(op);
  const std::string target =
      "/services/1/epgs?start_at=2024-03-09T00%3A00%3A00Z&end_at=2024-03-11T00%3A00%3A00Z"
      "&channel_id[]=1001&channel_id[]=1002&channel_id[]=9999&session_id=" +
      session;
  const auto reply = body(call(op, target));
  // Three channels are asked for, but 9999 does not exist and is left out without failing the
  // request.
  ASSERT_EQ(reply["_embedded"]["items"].size(), 2u);
  for (const auto& channel : reply["_embedded"]["items"]) {
    const auto& events = channel["_embedded"]["epgs"];
    // Besides ruling out a nearly empty guide, this makes front() and back() below valid to call.
    ASSERT_GT(events.size(), 10u);
    // The programmes fill the two-day window exactly: the first begins at its start, the last
    // finishes at its end, and each one starts when the one before it stops.
    EXPECT_EQ(events.front()["start_at"], "2024-03-09T00:00:00Z");
    EXPECT_EQ(events.back()["end_at"], "2024-03-11T00:00:00Z");
    for (std::size_t i = 1; i < events.size(); ++i) EXPECT_EQ(events[i]["start_at"], events[i - 1]["end_at"]);
  }
  // The clock has not moved, so a second ask must give the same programmes with the same ids.
  // Bookings refer to a programme by that id.
  EXPECT_EQ(body(call(op, target)), reply);
}

// timegm() reads the fields as UTC; mktime() would shift them by the time zone of the machine. The
// struct starts zeroed because strptime() sets just the fields its format names.
std::int64_t isoSeconds(const std::string& text) {
  std::tm parts{};
  strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &parts);
  return timegm(&parts);
}

// Finds a recordable programme of channel 1001 that starts after `from`.
json nextRecordable(const json& guide, const std::string& after) {
  // Times in this fixed ISO form sort as text in the same order as in time, so comparing strings
  // is enough.
  for (const auto& event : guide["_embedded"]["items"][0]["_embedded"]["epgs"]) {
    if (event["recordable"] && event["start_at"].get<std::string>() > after) return event;
  }
  // An empty json is null, which the caller tests for before using the programme.
  return {};
}

TEST_F(OperatorTest, RecordingPassesFromScheduledToCompletedAsTheClockMoves) {
  Operator op(options());
  const std::string session = login(op);
  const auto guide = body(call(op,
                               "/services/1/epgs?start_at=2024-03-10T12%3A00%3A00Z&end_at=2024-03-11T00%3A00%3A00Z"
                               "&channel_id[]=1001&session_id=" +
                                   session));
  // The clock stands at noon, so a programme that starts later than that can be booked and still
  // be waiting.
  const json programme = nextRecordable(guide, "2024-03-10T12:00:00Z");
  ASSERT_FALSE(programme.is_null());
  const auto scheduled =
      body(call(op, "/npvr_recordings/schedule_recording?options%5Bepg_id%5D=" + programme["id"].dump() +
                        "&session_id=" + session));
  ASSERT_TRUE(scheduled.contains("id")) << scheduled;
  const int id = scheduled["id"];

  // Moves the fixture's clock as a side effect, so calls made afterwards see the last time asked
  // for. Both returns must be std::string, or the lambda's return type could not be deduced.
  const auto stateAt = [&](std::int64_t at) {
    now = at;
    const auto list = body(call(op, "/services/4/items?per_page=1000&session_id=" + session));
    for (const auto& item : list["_embedded"]["items"]) {
      if (item["id"] == id) return item["npvr_state"].get<std::string>();
    }
    return std::string("gone");
  };
  const std::int64_t start = isoSeconds(programme["start_at"]);
  const std::int64_t length = isoSeconds(programme["end_at"]) - start;
  // The start belongs to the recording and the end does not: one second before the start it is
  // still scheduled, at the start it is ongoing, and at the end it is already completed.
  EXPECT_EQ(stateAt(start - 1), "scheduled");
  EXPECT_EQ(stateAt(start), "ongoing");
  EXPECT_EQ(stateAt(start + length), "completed");
  // The clock is now at the end of the programme, so the used quota must include its full length
  // in seconds.
  EXPECT_GE(body(call(op, "/get_customer_info?session_id=" + session))["npvr_quota_used"].get<std::int64_t>(), length);

  // The same programme cannot be booked twice; deleting answers the plain text "true".
  const auto again = call(op, "/npvr_recordings/schedule_recording?options%5Bepg_id%5D=" + programme["id"].dump() +
                                  "&session_id=" + session);
  EXPECT_TRUE(body(again).contains("error"));
  EXPECT_EQ(call(op, "/npvr_recordings/" + std::to_string(id) + "/delete_recording?session_id=" + session).body,
            "true");
  // Asked at the same moment as the "completed" check, so the difference comes from the deletion
  // and not from the clock.
  EXPECT_EQ(stateAt(start + length), "gone");
}

TEST_F(OperatorTest, SeriesFillsItsFolderAndStoppingItDropsWhatHasNotStarted) {
  Operator op(options());
  const std::string session = login(op);
  // Channel 1002 runs drama most of the time, whose programmes are episodes.
  const auto guide = body(call(op,
                               "/services/1/epgs?start_at=2024-03-10T12%3A00%3A00Z&end_at=2024-03-12T00%3A00%3A00Z"
                               "&channel_id[]=1002&session_id=" +
                                   session));
  json episode;
  // There is no break, so the last matching episode of the 36-hour window is kept. The limit
  // "2024-03-10T12" is shorter than a full time and sorts before any that begins with it, so a
  // start at noon exactly would count too.
  for (const auto& event : guide["_embedded"]["items"][0]["_embedded"]["epgs"]) {
    if (event.contains("series_uuid") && event["start_at"].get<std::string>() > "2024-03-10T12") episode = event;
  }
  ASSERT_FALSE(episode.is_null());
  // The ampersand in the folder name is sent as %26; a bare one would end the parameter early. The
  // name is expected back decoded.
  const auto made = body(call(op, "/npvr_recordings/create_series_recording?epg_id=" + episode["id"].dump() +
                                      "&folder_name=Les%20Voisins%20%26%20co&session_id=" + session));
  ASSERT_TRUE(made.contains("npvr_folder_id")) << made;
  // Kept as a copy, because the parsed reply is a temporary that is gone after this statement; a
  // reference into it would dangle.
  const auto folders = body(call(op, "/npvr_recordings/get_folders?session_id=" + session))["npvr_folders"];
  json folder;
  for (const auto& f : folders) {
    if (f["id"] == made["npvr_folder_id"]) folder = f;
  }
  EXPECT_EQ(folder["name"], "Les Voisins & co");
  EXPECT_EQ(folder["npvr_folder_type"], "series");
  // The folder carries the schedule that fills it, and the id must be the one returned on
  // creation, since that id is used below to stop the series.
  EXPECT_EQ(folder["_embedded"]["npvr_schedule"]["id"], made["npvr_schedule_id"]);

  // Asks for the list afresh on each call, so the same lambda gives the count before and after the
  // schedule is deleted. Each comparison adds 0 or 1.
  const auto inFolder = [&] {
    const auto list = body(call(op, "/services/4/items?per_page=1000&session_id=" + session));
    int count = 0;
    for (const auto& item : list["_embedded"]["items"]) count += item["npvr_folder_id"] == made["npvr_folder_id"];
    return count;
  };
  EXPECT_GE(inFolder(), 1);
  // The clock has not moved since the booking, so the series has had no time to record anything
  // and its folder must end up empty.
  call(op, "/npvr_recordings/delete_schedule?npvr_schedule_id=" + made["npvr_schedule_id"].dump() +
               "&session_id=" + session);
  EXPECT_EQ(inFolder(), 0);
}

TEST_F(OperatorTest, KeywordRecordingsFailOnceTheQuotaIsSpent) {
  Operator op(options());
  const std::string session = login(op);
  const auto made =
      body(call(op, "/npvr_recordings/create_keyword_recording?keyword=the&folder_name=the&session_id=" + session));
  ASSERT_EQ(made["recordings"], Recordings::keywordLimit);  // plenty, far more than 20 hours

  // Eight days on, nothing may still be waiting or running, so the loop below accepts two final
  // states and no other.
  now += 8 * 86400;  // everything booked has had its turn
  const auto list = body(call(op, "/services/4/items?per_page=1000&session_id=" + session));
  int failed = 0;
  for (const auto& item : list["_embedded"]["items"]) {
    const std::string state = item["npvr_state"];
    EXPECT_TRUE(state == "completed" || state == "failed") << item;
    if (state != "failed") continue;
    // A failed recording has to say why.
    EXPECT_TRUE(item.contains("failure_reason"));
    ++failed;
  }
  EXPECT_GT(failed, 0);
  const auto info = body(call(op, "/get_customer_info?session_id=" + session));
  // The two bounds belong together: recording must stop before it exceeds the quota, yet must have
  // used more than three quarters of it. Failing everything would meet the first bound alone.
  EXPECT_LE(info["npvr_quota_used"], info["npvr_quota"]);
  EXPECT_GT(info["npvr_quota_used"].get<std::int64_t>(), info["npvr_quota"].get<std::int64_t>() * 3 / 4);
}

TEST_F(OperatorTest, BoxObeysCommandsAndPushesItsState) {
  Operator op(options());
  const std::string session = login(op);
  const int socket = op.openSocket(Request::get("/push?session_id=" + session));
  ASSERT_NE(socket, 0);
  // Taking the messages also empties the queue. These two have to be removed here, or the count
  // after the next command would include them.
  EXPECT_EQ(op.takeMessages(socket).size(), 2u);  // the state of each box on connecting
  // Zero is the answer for a refused connection, so a real socket number is never zero.
  EXPECT_EQ(op.openSocket(Request::get("/push?session_id=nope")), 0);

  // Starts with an ampersand so that it can follow other parameters. Commands without any use
  // substr(1) to drop it, as their query begins right after the question mark.
  const std::string box = "&remote_device_uuid=40010001&session_id=" + session;
  call(op, "/remote_control/start_playback?product_id=5003&position=30" + box);
  auto pushed = op.takeMessages(socket);
  ASSERT_EQ(pushed.size(), 1u);
  const auto playing = json::parse(pushed[0]);
  EXPECT_EQ(playing["_type"], "set_state");
  EXPECT_EQ(playing["state"], "playing");
  EXPECT_EQ(playing["args"]["device_id"], "40010001");
  EXPECT_EQ(playing["args"]["product_id"], 5003);
  EXPECT_EQ(playing["args"]["speed"], 1);

  // Ten seconds at speed 1 take the position from 30 to 40 before the pause freezes it.
  now += 10;
  call(op, "/remote_control/pause?" + box.substr(1));
  EXPECT_EQ(json::parse(op.takeMessages(socket).at(0))["args"]["speed"], 0);
  const auto state = body(call(op, "/remote_control/get_state?" + box.substr(1)));
  // A paused box still calls itself "playing"; the pause shows in the speed of 0.
  EXPECT_EQ(state["name"], "playing");
  EXPECT_EQ(state["product_id"], 5003);
  EXPECT_EQ(state["position"], 40);

  // Follow hands the playback to the device and stops the box.
  call(op, "/remote_control/follow?" + box.substr(1));
  pushed = op.takeMessages(socket);
  // The order matters: the hand-over with product and position comes first, then the news that the
  // box has stopped. The assertion also protects the access to the second message.
  ASSERT_EQ(pushed.size(), 2u);
  const auto handOver = json::parse(pushed[0]);
  EXPECT_EQ(handOver["_type"], "RC");
  EXPECT_EQ(handOver["args"]["product_id"], 5003);
  EXPECT_EQ(handOver["args"]["position"], 40);
  EXPECT_EQ(json::parse(pushed[1])["state"], "stopped");

  // A box may report its own state on the channel; the other devices hear it.
  const int other = op.openSocket(Request::get("/push?session_id=" + session));
  // Clears the states sent on connecting, so that the next message read is the one reported by the
  // first socket.
  op.takeMessages(other);
  op.socketMessage(
      socket, R"({"_type":"set_state","state":"playing","args":{"device_id":"40010002","product_id":1003,"speed":4}})");
  EXPECT_EQ(json::parse(op.takeMessages(other).at(0))["args"]["speed"], 4);
  // A closed socket can still be asked for messages and simply has none.
  op.closeSocket(socket);
  EXPECT_TRUE(op.takeMessages(socket).empty());
}

TEST_F(OperatorTest, FullAccountOffersToUnassignADevice) {
  Operator op(options());
  const std::string session = login(op, "full");
  // Used three times below: refused while the account is full, accepted once a place is free, and
  // accepted again for the device that is now known.
  const std::string registration = "/register_device?session_id=" + session + "&device_uuid=new-phone";
  const auto refused = call(op, registration, "");
  EXPECT_EQ(refused.status, 409);
  EXPECT_EQ(body(refused)["error"]["code"], 302);

  const auto devices = body(call(op, "/devices?session_id=" + session))["devices"];
  // Eight devices are enough to fill the account, so one has to go before the new phone fits.
  ASSERT_EQ(devices.size(), 8u);
  EXPECT_EQ(devices.back()["_embedded"]["device_models"][0]["name"], "STB");
  const std::string victim = devices[2]["conax_device_id"];

  // Unassigning a device the account does not have is refused, so it cannot free a place. The
  // query starts with a stray ampersand, which the operator has to tolerate.
  EXPECT_EQ(call(op, "/unassign_device?&device_uuid=nobody&session_id=" + session, "").status, 409);
  EXPECT_EQ(call(op, "/unassign_device?&device_uuid=" + victim + "&session_id=" + session, "").status, 200);
  EXPECT_EQ(call(op, registration, "").status, 200);
  EXPECT_EQ(call(op, registration, "").status, 200);  // a known device registers again freely
}

TEST_F(OperatorTest, SessionsAndRecordingsOutliveARestart) {
  // The seed and the address of the fixture go into the name to keep test runs side by side from
  // sharing a file. Removing it first makes sure that the first operator starts without saved
  // state.
  const auto file = std::filesystem::temp_directory_path() /
                    ("ostrel-operator-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                     std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".json");
  std::filesystem::remove(file);
  auto withFile = options();
  withFile.stateFile = file;
  std::string session;
  std::string folders;
  {
    // The inner block destroys the first operator before the second is created on the same file,
    // as a restart would.
    Operator first(withFile);
    session = login(first);
    call(first, "/npvr_recordings/create_folder?name=Kino%20%C5%9Awit&session_id=" + session);
    folders = call(first, "/npvr_recordings/get_folders?session_id=" + session).body;
  }
  Operator second(withFile);
  // The second operator has seen no login, so accepting this session shows that it came from the
  // file.
  const auto reply = call(second, "/npvr_recordings/get_folders?session_id=" + session);
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, folders);
  // Searches the raw body, so the accented letter must be sent as plain UTF-8 and not as a JSON
  // escape.
  EXPECT_NE(reply.body.find("Kino Świt"), std::string::npos);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace ostrel::demo
