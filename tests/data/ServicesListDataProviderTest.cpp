/*
 * Drives the services list provider through a root node: moving the root's cursor sends a request
 * to the fake HTTP, a canned reply goes back, and the tests read what became of the root's
 * children. The fixture installs a three-entry menu file and receivers that write each call into a
 * log, so that the order of calls can be checked as well as the row. Tests that swap the menu file
 * afterwards call clearAll() or loadNodesFromFile() before they look at the result. The last test
 * runs the same path with the package's real menu and translations.
 */
#include "data/providers/ServicesListDataProvider.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Events.h"
#include "data/ProviderFixture.h"
#include "helpers/Gettext.h"

namespace ostrel {
namespace {

using nlohmann::json;

// Fields in extra win over the four defaults, because update() overwrites keys that are already
// there.
json service(int id, const std::string& type, json extra = json::object()) {
  json out{{"_type", "service"}, {"id", id}, {"name", "S" + std::to_string(id)}, {"service_type", type}};
  out.update(extra);
  return out;
}

// The total is read before the array is moved away: a braced list is evaluated from left to right,
// so size() must stay ahead of the std::move below it.
json servicesReply(json services) {
  return {{"_type", "collection"},
          {"_name", "services"},
          {"_total_entries", services.size()},
          {"_embedded", {{"services", std::move(services)}}}};
}

std::string menuFile(json items) { return json{{"items", std::move(items)}}.dump(); }

class ServicesListTest : public ProviderFixture {
protected:
  // The three positions cover the ways an entry can be placed. In the tests below, position 1
  // comes out first, 0 comes out last and -1 just before that last one, giving P, then the
  // services, then R and Q.
  ServicesListTest() {
    package.files["xmbServices.json"] = menuFile({{{"name", "P"}, {"position", 1}, {"service_type", "p"}},
                                                  {{"name", "Q"}, {"position", 0}, {"service_type", "q"}},
                                                  {{"name", "R"}, {"position", -1}, {"service_type", "r"}}});
    providers.clearAll();
    ServicesListDataProvider::Receivers receivers;
    receivers.setServices = [this](const std::vector<SharedRecord>& kept) {
      log.push_back("services " + std::to_string(kept.size()));
    };
    receivers.setPlaybackService = [this](const SharedRecord& first) { log.push_back("playback " + idOf(first)); };
    receivers.setRemoteService = [this](const SharedRecord& first) { log.push_back("remote " + idOf(first)); };
    // The log takes both the size of the row handed over and the number of children the root has
    // at that moment. "check 6 filled 0" therefore proves that this receiver runs before the row
    // is put into the root.
    receivers.checkServicesList = [this](std::vector<SharedRecord>& row) {
      log.push_back("check " + std::to_string(row.size()) + " filled " + std::to_string(root->children.size()));
    };
    providers.servicesList().setReceivers(receivers);
  }

  // A null record and a record without an id both give "none", so the log lines can be built
  // without a check at the call.
  static std::string idOf(const SharedRecord& record) {
    const auto id = record ? Record(*record).id("id") : std::nullopt;
    return id ? id->str() : "none";
  }

  // Shows a child by its id, or by its name when it has none, as with the predefined entries. A
  // group of services shows as "-1", the id it is given.
  std::vector<std::string> row() const {
    std::vector<std::string> out;
    for (const auto& child : root->children) {
      const auto id = child->meta().id("id");
      out.push_back(id ? id->str() : child->meta().text("name").value_or("?"));
    }
    return out;
  }

  // The cursor has to move first: that is what puts the request in the queue which replyLast()
  // answers.
  void answer(const json& services) {
    root->setCursor(1, 10);
    http.replyLast(servicesReply(services));
  }

  // The receivers read this member when they are called, so a test may replace it with a fresh
  // root.
  TreeNodePtr root = TreeNode::create(nullptr, json{{"type", "collection"}, {"id", 2}, {"name", "services_list"}});
  std::vector<std::string> log;
};

// Of five services, 5 is dropped for its type, and 2 and 3 share a type and fold into one group.
// That leaves TV, the group and the radio, plus three predefined entries: six children, though
// setServices hears of four services.
TEST_F(ServicesListTest, KeptServicesAreGroupedWithTvFirstAndThePredefinedEntriesPlaced) {
  answer({service(1, "TV"), service(2, "VOD"), service(3, "VOD"), service(4, "Internet radio"), service(5, "Other")});

  EXPECT_EQ(http.pending[0].request.url, "http://mw.test/api/services?session_id=s1");
  EXPECT_EQ(row(), (std::vector<std::string>{"P", "1", "-1", "4", "R", "Q"}));
  EXPECT_EQ(root->totalResults, 6);
  // The group stands in for its services: it takes their service type as its name and holds them
  // as children in reply order.
  const auto group = root->children[2];
  EXPECT_EQ(group->meta().text("name"), "VOD");
  EXPECT_EQ(group->meta().text("type"), "service");
  EXPECT_EQ(group->meta().text("service_type"), "VOD");
  EXPECT_EQ(group->totalResults, 2);
  EXPECT_EQ(group->children[1]->meta().integer("id"), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"services 4", "playback 1", "remote 1", "check 6 filled 0"}));
  EXPECT_EQ(providers.channelList().serviceId(), Id(1));
}

// The fake keeps answered requests in pending, so the count is of requests ever sent. The second
// cursor move adds none while the first is unanswered; after the failure the next move may ask
// again, which makes two.
TEST_F(ServicesListTest, OneRequestAtATimePerRoot) {
  root->setCursor(1, 10);
  root->setCursor(1, 10);
  EXPECT_EQ(http.pending.size(), 1U);
  http.replyLast(500, "");
  root->setCursor(1, 10);
  EXPECT_EQ(http.pending.size(), 2U);
}

// The row moves TV to the front, but the receiver is given the first service as the server listed
// it, here the VOD one. A lone VOD service also stays itself instead of becoming a group.
TEST_F(ServicesListTest, PlaybackHearsOfTheFirstServiceInReplyOrder) {
  answer({service(2, "VOD"), service(1, "TV")});
  EXPECT_EQ(row(), (std::vector<std::string>{"P", "1", "2", "R", "Q"}));
  EXPECT_EQ(log[1], "playback 2");
}

TEST_F(ServicesListTest, WhichServicesAreKept) {
  package.files.clear();
  // With no menu file to load, the row holds services alone.
  providers.clearAll();
  answer({service(1, "NPVR"),
          service(2, "npvr"),
          service(3, "VOD", {{"expires_at", ""}}),
          service(4, "VOD", {{"expires_at", "2001-01-01"}}),
          service(5, "TV", {{"expires_at", nullptr}}),
          {{"id", 6}},
          7,
          service(8, "Catchup Channel", {{"_total_entries", 3}, {"_embedded", {{"a", 1}}}})});
  // The type is matched by case, so "npvr" is dropped where "NPVR" stays. A past expiry date or a
  // null one does not remove a service, while an entry without a type or one that is not an object
  // is skipped. TV again moves to the front.
  EXPECT_EQ(row(), (std::vector<std::string>{"5", "1", "4", "8"}));
  EXPECT_EQ(root->children[1]->meta().text("type"), "npvr");
  // Server fields with a leading underscore are renamed on the way in: _total_entries becomes
  // totalResults and _embedded becomes embedded, while _type is not carried over.
  const auto catchup = root->children[3]->meta();
  EXPECT_EQ(catchup.integer("totalResults"), 3);
  EXPECT_EQ(catchup.record("embedded").integer("a"), 1);
  EXPECT_FALSE(catchup.has("_type"));
}

// Each failure has to release the root for the next request, or the following replyLast() would
// have nothing new to answer.
TEST_F(ServicesListTest, UnusableRepliesFillNothing) {
  for (const auto* body : {"not json", R"({"error":{"code":26}})", "[1]", "null"}) {
    root->setCursor(1, 10);
    http.replyLast(200, body);
  }
  root->setCursor(1, 10);
  http.replyLast(503, "");
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(root->totalResults);
  EXPECT_FALSE(bus->popUps.empty()) << "what each one shows, on a real pop-up host, is in ServicesRetryTest";

  // No list at all: the predefined entries alone, and no TV service to change to.
  answer(json::array({service(1, "TV")}));
  // A new root is needed because the first one is now filled. The TV service chosen by that first
  // reply must survive a reply that names none.
  root = TreeNode::create(nullptr, json{{"type", "collection"}, {"id", 2}});
  root->setCursor(1, 10);
  http.replyLast(json{{"_embedded", {{"services", "none"}}}});
  EXPECT_EQ(row(), (std::vector<std::string>{"P", "R", "Q"}));
  EXPECT_EQ(providers.channelList().serviceId(), Id(1));
}

// Covers a list of the wrong kind and items that are not objects, then no file at all. Each must
// leave an empty list, not an error.
TEST_F(ServicesListTest, MenuFilesThatAreMissingOrBrokenGiveNoEntries) {
  for (const auto* file : {"", "not json", R"({"items":{}})", R"({"items":[1,"x"]})"}) {
    package.files["xmbServices.json"] = file;
    providers.servicesList().loadNodesFromFile();
    EXPECT_TRUE(providers.servicesList().predefinedNodes().empty()) << file;
  }
  package.files.clear();
  providers.servicesList().loadNodesFromFile();
  EXPECT_TRUE(providers.servicesList().predefinedNodes().empty());
}

// The package's own menu: every name in the catalogue, the events it raises known, and the settings
// last with the remote control first among them.
TEST_F(ServicesListTest, ThePackagesMenuFile) {
  // Binary mode keeps the bytes of the .mo file as they are. A file that cannot be opened reads as
  // an empty string, which the load check then has to catch for the catalogue.
  const auto read = [](const std::string& path) {
    std::ifstream in(std::string(OSTREL_PACKAGE_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  Gettext catalogue;
  ASSERT_TRUE(catalogue.load(read("translations/en_US.mo")));
  // The catalogue is a local variable, so the global pointer is cleared again before it goes away.
  // No fatal assertion stands between the two calls, so an early return cannot skip the clearing.
  // The entries are built in between and keep their translated names.
  Gettext::setCurrent(&catalogue);
  package.files["xmbServices.json"] = read("xmbServices.json");
  providers.clearAll();

  answer({service(1, "TV"), service(2, "VOD")});
  Gettext::setCurrent(nullptr);
  ASSERT_GE(root->children.size(), 5U);
  const auto last = root->children.back();
  EXPECT_EQ(last->meta().text("name"), "Settings");
  EXPECT_EQ(last->children.front()->meta().text("type"), "remote::devices");
  bool favourites = false;
  bool recordingSettings = false;
  for (const auto& top : root->children) {
    favourites = favourites || top->meta().text("service_type") == "FAVORITES";
    for (const auto& entry : top->children) {
      const auto name = entry->meta().text("name").value_or("");
      // A name the catalogue lacks would show up as its key, which starts with a small letter. The
      // cast is needed because std::islower is undefined for negative values, which the bytes of
      // accented letters can be.
      EXPECT_FALSE(name.empty() || std::islower(static_cast<unsigned char>(name[0]))) << name << " is a key";
      recordingSettings = recordingSettings || entry->meta().text("type") == "system::npvr_settings";
      for (const auto* key : {"action", "event"}) {
        // Both keys are optional; an entry that has one must name an event the application knows.
        if (const auto event = entry->meta().text(key)) {
          EXPECT_TRUE(Events::byName(*event)) << *event;
        }
      }
    }
  }
  EXPECT_TRUE(favourites);
  EXPECT_TRUE(recordingSettings);
}

}  // namespace
}  // namespace ostrel
