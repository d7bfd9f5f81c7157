/*
 * Checks the path of a service's page from the request to the consumer. Setting a node's cursor,
 * or calling getData with a consumer, sends one page request; the test answers it with a JSON body
 * and reads what arrived. On the way the provider may sort the page, put a client-made entry in
 * front and count that entry in the total. Unusable replies, and those that come after the session
 * or the node has ended, must change nothing.
 */
#include "data/providers/ServiceDataProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ProviderFixture.h"

namespace ostrel {
namespace {

using nlohmann::json;

// A screen's own consumer that lists a service's categories and never takes a client-made entry.
class PlainConsumer : public DataConsumer {
public:
  // With staticItemsAdded set beforehand the provider takes the client-made entry as already
  // present and adds none.
  PlainConsumer() {
    metadata = makeRecord({{"id", 2}});
    staticItemsAdded = true;
  }
  void onData(const ProviderReply& reply, int pos, int length) override {
    received.push_back(reply);
    offsets.push_back(pos);
    lengths.push_back(length);
  }
  std::vector<ProviderReply> received;
  std::vector<int> offsets;
  std::vector<int> lengths;
};

json channel(int id, int lcn) { return {{"_type", "services::channel::product"}, {"id", id}, {"lcn", lcn}}; }

class ServiceDataProviderTest : public ProviderFixture {
protected:
  TreeNodePtr serviceNode(json id = 2) {
    return TreeNode::create(nullptr, json{{"type", "service"}, {"service_type", "VOD"}, {"id", std::move(id)}});
  }
};

TEST_F(ServiceDataProviderTest, AsksForThePageOfTheServiceUnderTheApiBase) {
  // The slash in the id must be escaped in the address, or it would split the path; the label
  // keeps it as it is.
  auto node = serviceNode("a/b");
  node->setCursor(1, 10);
  ASSERT_EQ(http.pending.size(), 1U);
  EXPECT_EQ(http.pending[0].request.url, "http://mw.test/api/services/a%2Fb/items?page=1&session_id=s1");
  EXPECT_EQ(http.pending[0].request.label, "service/a/b.items");
}

TEST_F(ServiceDataProviderTest, FirstChannelPageIsSortedBehindTheGuideAndLaterPagesAreNot) {
  auto node = serviceNode(7);
  node->setCursor(1, 10);
  auto first = json::array();
  // Channels come in descending order, 9 to 1, so that the sorting shows; the category after them
  // makes ten entries.
  for (int lcn = 9; lcn >= 1; --lcn) first.push_back(channel(100 + lcn, lcn));
  first.push_back({{"_type", "services::vod::category"}, {"id", 1}});
  http.replyLast(envelope(13, first));

  ASSERT_EQ(node->children.size(), 11U);  // a page with a category as well gets the guide only
  const auto guide = node->children[0]->meta();
  EXPECT_EQ(guide.text("type"), "system::epg");
  EXPECT_EQ(guide.text("name"), "TV-Guide");
  EXPECT_EQ(guide.integer("parentServiceId"), 7);
  EXPECT_EQ(node->children[1]->meta().integer("lcn"), 1);
  EXPECT_EQ(node->children[9]->meta().integer("lcn"), 9);
  // The server's 13 plus the guide.
  EXPECT_EQ(node->totalResults, 14);

  // Position 12 is the server's entry 11 because the guide takes the first place, so this asks for
  // page 2.
  node->setCursor(12, 10);
  http.replyLast(envelope(13, json::array({channel(3, 30), channel(2, 20), channel(1, 10)})));
  EXPECT_EQ(node->children.size(), 14U);
  // Index 11 follows the guide and the ten entries of page 1. The page's own order 30, 20, 10 is
  // kept, as sorting it would put 10 here.
  EXPECT_EQ(node->children[11]->meta().integer("lcn"), 30);
}

TEST_F(ServiceDataProviderTest, VodCategoriesGetTheSearchEntryAndTheirService) {
  auto node = serviceNode(2);
  node->setCursor(1, 10);
  http.replyLast(envelope(13, json::array({{{"_type", "services::vod::category"},
                                            {"id", 8},
                                            {"type", "dropped"},
                                            {"_embedded", {{"offers", {{{"_type", "offer"}, {"type", "x"}}}}}}}})));
  ASSERT_EQ(node->children.size(), 2U);
  const auto search = node->children[0]->meta();
  EXPECT_EQ(search.text("type"), "vod::search");
  EXPECT_EQ(search.integer("id"), 0);
  EXPECT_EQ(search.integer("parentServiceId"), 2);
  EXPECT_EQ(search.boolean("withEdit"), true);
  EXPECT_EQ(search.text("search_cover_url"), "img/shared/search_icon.png");
  const auto category = node->children[1]->meta();
  // The type is taken from _type and replaces the plain "type" member, here "dropped"; the
  // embedded offer below is treated alike.
  EXPECT_EQ(category.text("type"), "services::vod::category");
  EXPECT_EQ(category.integer("parentServiceId"), 2);
  const auto offer = category.record("embedded").list("offers")[0];
  EXPECT_EQ(offer.text("type"), "offer");
  // The total grows by the search entry, 13 + 1, although only two children are loaded so far.
  EXPECT_EQ(node->totalResults, 14);
  EXPECT_EQ(node->staticChildrenCount, 1);
}

TEST_F(ServiceDataProviderTest, APlainConsumerGetsThePageAsItCame) {
  auto consumer = std::make_shared<PlainConsumer>();
  providers.service().getData(consumer, {1, 100});
  EXPECT_EQ(http.lastPath(), "/services/2/items?page=1");
  http.replyLast(envelope(2, json::array({channel(2, 2), channel(1, 1)})));
  ASSERT_EQ(consumer->received.size(), 1U);
  // Positions asked for start at 1 and offsets handed over at 0; the length is the two entries
  // that came, not the 100 asked for.
  EXPECT_EQ(consumer->offsets[0], 0);
  EXPECT_EQ(consumer->lengths[0], 2);
  // Channel 2 is still first, so the page was not sorted either.
  EXPECT_EQ(Record(*consumer->received[0].children[0]).integer("id"), 2);
  EXPECT_EQ(consumer->staticChildrenCount, 0);
}

// Replies that carry nothing usable leave the node as it was, without a word; other statuses go to
// the error handler. Odd members read as absent.
TEST_F(ServiceDataProviderTest, MalformedRepliesNeverHurt) {
  struct Case {
    int status;
    std::string body;
    std::optional<int> total;
    std::size_t children;
  };
  // A body that is no object, or holds an error, leaves the total unset, while {} is a valid
  // service of 0 entries. Totals such as "12", -4, 3.5 and 1e300 count as 0, and items that are no
  // objects are skipped. The last row ends with total 1 and two children because the client-made
  // entry is added to both.
  const std::vector<Case> cases{
      {200, "not json", std::nullopt, 0},
      {200, "{asd: 1}", std::nullopt, 0},
      {200, "[1,2]", std::nullopt, 0},
      {200, R"({"error":{"code":1}})", std::nullopt, 0},
      {200, "null", std::nullopt, 0},
      {500, "", std::nullopt, 0},
      {200, "{}", 0, 0},
      {200, R"({"_total_entries":"12","_embedded":null})", 0, 0},
      {200, R"({"_total_entries":-4,"_embedded":{"items":{}}})", 0, 0},
      {200, R"({"_total_entries":3.5,"_embedded":{"items":[1,"x",null,[],{"_type":5,"lcn":"a"}]}})", 0, 1},
      {200, R"({"_total_entries":1e300,"_embedded":{"items":[{"_type":"services::tv::product","lcn":null}]}})", 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // Each row needs a fresh node, since a total or children from an earlier row would hide what
    // this one did.
    auto node = serviceNode();
    bus->popUps.clear();
    node->setCursor(1, 10);
    http.replyLast(c.status, c.body);
    EXPECT_EQ(node->totalResults, c.total);
    EXPECT_EQ(node->children.size(), c.children);
    EXPECT_EQ(bus->popUps.size(), c.status == 200 ? 0U : 1U);
  }
}

TEST_F(ServiceDataProviderTest, RepliesOfAnEndedSessionOrAGoneNodeAreDropped) {
  auto node = serviceNode();
  node->setCursor(1, 10);
  auto gone = serviceNode(3);
  gone->setCursor(1, 10);
  // Lets go of the node while its request, at index 1, is still open; the reply below must not
  // reach it.
  gone.reset();
  http.reply(1, envelope(1, json::array({channel(1, 1)})));

  AppController::restartApp();
  // Answers the first node, which is still alive, so only the ended session can keep its total
  // unset.
  http.reply(0, envelope(1, json::array({channel(1, 1)})));
  EXPECT_FALSE(node->totalResults);
}

}  // namespace
}  // namespace ostrel
