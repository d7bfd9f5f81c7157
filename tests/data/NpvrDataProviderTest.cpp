#include "data/providers/NpvrDataProvider.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/GuideFixture.h"
#include "data/TreeNode.h"

namespace ostrel {
namespace {

// The recordings column's node, counting how often it was filled.
class ColumnListener : public TreeNodeListenerInterface {
public:
  void itemsChanged(const ItemsChanged&) override { ++handovers; }
  int handovers = 0;
};

class Listener : public NpvrDataListenerInterface {
public:
  void npvrDataChanged(const NpvrDataChange& change) override { heard.emplace_back(change.pos, change.length); }
  std::vector<std::pair<int, int>> heard;
};

const char* kQuota = R"({"npvr_quota_used": 5400, "npvr_quota": 36000})";
const char* kFolders = R"({"npvr_folders": [
  {"id": 12, "name": "Series A", "npvr_folder_type": "series", "_embedded": {"npvr_schedule": {"id": 3}}},
  {"id": 13, "name": "Empty", "npvr_folder_type": "manual"}]})";
const char* kRecordings = R"({"_total_entries": 0, "_embedded": {"items": [
  {"id": 1, "_type": "npvr", "npvr_state": "to_record", "npvr_folder_id": 0, "channel_id": 101, "epg_id": 5},
  {"id": 2, "npvr_state": "ongoing", "npvr_folder_id": 12, "channel_id": 101},
  {"id": 3, "npvr_state": "completed", "npvr_folder_id": 12},
  null, "junk"]}})";

class NpvrDataProviderTest : public GuideFixture {
protected:
  NpvrDataProviderTest() {
    provider.addListener(listener);
    consumer->addListener(columnListener);
  }
  // The entries the column shows, each with its recordings.
  std::vector<NpvrEntry> shown() const {
    std::vector<NpvrEntry> out;
    for (const auto& node : consumer->children) {
      NpvrEntry entry{*node->metadata, {}};
      for (const auto& child : node->children) entry.children.push_back(child->metadata);
      out.push_back(std::move(entry));
    }
    return out;
  }

  // Answers the open requests of one reload in the given order.
  void answer(const std::vector<std::pair<std::string, std::pair<int, std::string>>>& replies) {
    for (const auto& [part, reply] : replies) ASSERT_TRUE(replyTo(part, reply.first, reply.second)) << part;
  }
  void answerAll(const char* recordings = kRecordings) {
    answer({{"/items", {200, recordings}}, {"get_folders", {200, kFolders}}, {"get_customer_info", {200, kQuota}}});
  }
  static std::vector<std::string> column(const std::vector<NpvrEntry>& entries, const char* key) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.metadata.contains(key) ? e.metadata[key].dump() : "-");
    return out;
  }

  NpvrDataProvider provider;
  TreeNodePtr consumer =
      TreeNode::create(nullptr, nlohmann::json{{"id", 7}, {"type", "service"}, {"service_type", "NPVR"}});
  std::shared_ptr<ColumnListener> columnListener = std::make_shared<ColumnListener>();
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(NpvrDataProviderTest, AReloadBuildsTheQuotaTheStatesAndTheFolders) {
  provider.getData(consumer);
  EXPECT_EQ(openUrls(), (std::vector<std::string>{
                            std::string(kServer) + "/get_customer_info?session_id=s1",
                            std::string(kServer) + "/npvr_recordings/get_folders?session_id=s1",
                            std::string(kServer) + "/services/7/items?per_page=1000&session_id=s1",
                        }));
  answerAll();
  ASSERT_EQ(columnListener->handovers, 1);
  const auto shown = this->shown();
  EXPECT_EQ(column(shown, "name"),
            (std::vector<std::string>{R"("npvrQuota")", R"("Scheduled")", R"("Ongoing")", R"("Completed")",
                                      R"("Failed")", R"("Series A")", R"("Empty")"}));
  EXPECT_EQ(column(shown, "priority"), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(column(shown, "subText"),
            (std::vector<std::string>{R"("1.5 hours used of 10.00 hours available")", R"("recording")",
                                      R"("recording")", R"("recordingMulti")", R"("recordingMulti")",
                                      R"("recordingMulti")", R"("recordingMulti")"}));
  EXPECT_EQ(listener->heard, (std::vector<std::pair<int, int>>{{1, 7}}));
  // Every state knows how many recordings it lists, none included; the quota and a folder without
  // recordings list none.
  std::vector<std::optional<int>> totals;
  for (const auto& node : consumer->children) totals.push_back(node->totalResults);
  EXPECT_EQ(totals, (std::vector<std::optional<int>>{std::nullopt, 1, 1, 0, 0, 2, std::nullopt}));

  // A recording to record is scheduled, on the record itself; one ongoing in a folder shows twice.
  const auto& scheduled = shown[1].children;
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ((*scheduled[0])["npvr_state"], "scheduled");
  EXPECT_EQ((*scheduled[0])["type"], "npvr");
  EXPECT_EQ(shown[2].children.front(), shown[5].children.front());  // the same record
  EXPECT_EQ((*shown[5].children.front())["parent_folder_type"], "series");
  EXPECT_EQ((*shown[5].children.front())["npvr_schedule"]["id"], 3);
  EXPECT_EQ(provider.aggregateByChannel().at(101).size(), 2u);
}

TEST_F(NpvrDataProviderTest, QuotaTexts) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"npvr_quota_used": 5400, "npvr_quota": 72000})", "1.5 hours used of 20 hours available"},
      {R"({"npvr_quota_used": 45900, "npvr_quota": 73800})", "13 hours used of 20 hours available"},
      {R"({"npvr_quota_used": 36000, "npvr_quota": 36000})", "10.0 hours used of 10.00 hours available"},
      {R"({"npvr_quota": "lots"})", "0.0 hours used of 0.00 hours available"},
  };
  for (const auto& [quota, text] : cases) {
    provider.getData(consumer);
    answer({{"get_customer_info", {200, quota}}, {"get_folders", {200, "{}"}}, {"/items", {200, "{}"}}});
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown()[0].metadata["subText"], text);
  }
}

TEST_F(NpvrDataProviderTest, AFailedOrLateReplyKeepsTheColumnAsItWas) {
  provider.getData(consumer);
  answerAll();
  ASSERT_EQ(columnListener->handovers, 1);
  // A reply that fails, an error member under 200, and a body that is no object: no new column.
  for (const auto& [status, body] :
       std::vector<std::pair<int, std::string>>{{500, "{}"}, {200, R"({"error": {"code": 1}})"}, {200, "not json"}}) {
    provider.getData(consumer);
    answer({{"get_customer_info", {200, kQuota}}, {"/items", {200, kRecordings}}, {"get_folders", {status, body}}});
    EXPECT_EQ(columnListener->handovers, 1);
  }
  EXPECT_EQ(listener->heard.size(), 1u);
  // Replies of an earlier reload are dropped once a later one has begun.
  provider.getData(consumer);
  provider.getData(consumer);
  answerAll();
  EXPECT_EQ(columnListener->handovers, 1);
  answerAll();
  EXPECT_EQ(columnListener->handovers, 2);
  EXPECT_EQ(shown().size(), 7u);
  // A list or nulls where objects belong count as no folders and no recordings.
  provider.getData(consumer);
  answer({{"get_customer_info", {200, "[]"}},
          {"get_folders", {200, R"({"npvr_folders": null})"}},
          {"/items", {200, R"({"_embedded": {"items": [1, 2]}})"}}});
  EXPECT_EQ(shown().size(), 5u);
  EXPECT_TRUE(provider.aggregateByChannel().empty());
}

TEST_F(NpvrDataProviderTest, ItReloadsEveryThirtySecondsUntilARestartEmptiesIt) {
  provider.getData();  // no consumer: nothing is sent, but the timer runs
  EXPECT_TRUE(openUrls().empty());
  provider.setDataConsumer(consumer);
  advance(30);
  EXPECT_EQ(openUrls().size(), 3u);
  answerAll();
  EXPECT_FALSE(provider.aggregateByChannel().empty());

  advance(30);
  provider.clear();
  answerAll();  // replies of the cleared provider reach no one
  EXPECT_EQ(columnListener->handovers, 1);
  EXPECT_TRUE(provider.aggregateByChannel().empty());
  EXPECT_FALSE(provider.dataConsumer());
  http.pending.clear();
  advance(60);
  EXPECT_TRUE(openUrls().empty());
  // The last user's listeners hear nothing of the next user's reloads.
  provider.getData(consumer);
  answerAll();
  EXPECT_EQ(listener->heard.size(), 1u);
}

}  // namespace
}  // namespace ostrel
