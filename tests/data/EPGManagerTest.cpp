/*
 * Drives the guide manager from its inputs to the screen. Channels come in one by one and end with
 * `channelStopped`; the manager cuts the guide into chunks of eight hours by eight channel
 * positions and asks for those the visible area touches. Replies are merged into a sorted
 * programme list per channel, and the changes go to the view. Recordings are laid over those
 * programmes, and a timed sweep frees chunks out of view when memory runs high. `FakeView` plays
 * screen, grid and channel listener at once, so one object records what the manager tells all
 * three.
 */
#include "data/epg/EPGManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/GuideFixture.h"
#include "data/providers/NpvrDataProvider.h"

namespace ostrel {
namespace {

// Guide times are seconds since the epoch, so hours are multiplied by this.
constexpr double kHour = 3600;

// Makes a new object at each call, so two calls with the same arguments give equal records that
// are not the same pointer.
SharedRecord channel(int id, int lcn) {
  return std::make_shared<nlohmann::json>(nlohmann::json{{"id", id}, {"lcn", lcn}});
}

double utc(int year, int month, int day, int hour = 0) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  // `timegm` reads the fields as UTC whatever TZ says, so expected instants stay put while a test
  // changes the time zone.
  return static_cast<double>(timegm(&tm));
}

EPGEventPtr event(double start, double end, int id = 0) {
  auto out = std::make_shared<EPGEvent>();
  out->startAt = start;
  out->endAt = end;
  // An id of 0 means none: the programme then has no id for a recording to match.
  if (id) out->id = Id(id);
  return out;
}

class FakeBar : public EPGGridBarView {
public:
  void deleteEvents(double start, double end) override { calls.push_back({start, end}); }
  // The two overloads are told apart in `calls` by length: two numbers for a whole span, four when
  // a second span, `min` to `max`, is spared.
  void deleteEvents(double start, double end, double min, double max) override {
    calls.push_back({start, end, min, max});
  }
  std::vector<std::vector<double>> calls;
};

// The guide screen: its visible area, its rows, and what it was told.
class FakeView : public EPGView, public EPGGridView, public ChannelListListenerInterface {
public:
  std::optional<std::pair<double, double>> getVisibleTimeRange() override { return times; }
  std::optional<std::pair<int, int>> getVisibleChannels() override { return rows; }
  void epgDataChanged(const EPGChange& change, double, double) override { changes.push_back(change); }
  void rebuild() override { ++rebuilds; }
  EPGGridView* grid() override { return this; }

  EPGGridBarView* epgGridBar(int position) override {
    // Positions count from 1 and the vector from 0, so row 10 is `bars[9]`. Outside the 30 rows
    // there is no bar.
    if (position < 1 || position > static_cast<int>(bars.size())) return nullptr;
    return &bars[position - 1];
  }
  void updateNpvrData(const Id& id, const std::vector<NpvrRecordingPtr>& data) override {
    updates.push_back({id, data.size()});
  }
  void clearNpvrData() override { ++clears; }

  void channelAdded(const SharedRecord& c) override { heard.push_back("added:" + Record(*c).id("id")->str()); }
  void channelLost(const SharedRecord& c) override { heard.push_back("lost:" + Record(*c).id("id")->str()); }
  void channelModified(const SharedRecord& c) override { heard.push_back("modified:" + Record(*c).id("id")->str()); }
  void channelStopped() override { heard.emplace_back("stopped"); }
  // The screen keeps no channel list of its own here; what it is told lands in `heard`.
  const std::vector<SharedRecord>& channels() const override { return none; }

  std::optional<std::pair<double, double>> times;
  // First position and number of rows, not first and last: {3, 8} means positions 3 to 10.
  std::optional<std::pair<int, int>> rows;
  std::vector<EPGChange> changes;
  int rebuilds = 0;
  std::vector<FakeBar> bars = std::vector<FakeBar>(30);
  // Channel id with the number of its recordings. A count of 0 tells the row that its last
  // recording has gone.
  std::vector<std::pair<Id, std::size_t>> updates;
  int clears = 0;
  std::vector<std::string> heard;
  std::vector<SharedRecord> none;
};

class EPGManagerTest : public GuideFixture {
protected:
  std::shared_ptr<EPGManager> makeManager() {
    // The lambdas read the fixture's fields when called, so a test can change `memoryKb` after the
    // manager exists and the next sweep sees it.
    return EPGManager::create(
        {now(), [this] { return memoryKb; },
         [this](int status, const std::string& body) { failures.push_back(std::to_string(status) + ":" + body); },
         npvr});
  }
  // The screen opens on `count` channels (ids 101..., lcn 1...) and shows the given rows and hours
  // after the guide's origin.
  void open(int count, std::pair<int, int> rows, std::pair<double, double> hours) {
    manager->addListener(view);
    manager->setEpgView(view);
    // The first channel view rebuilds the screen even when it is none, so `rebuilds` stands at 1
    // once `open` returns.
    manager->setChannelView(std::nullopt);
    view->rows = rows;
    // Rows and times have to be set before `channelStopped` below, which sends the first requests
    // for the area it finds.
    view->times = {manager->startAt() + hours.first * kHour, manager->startAt() + hours.second * kHour};
    for (int i = 1; i <= count; ++i) manager->channelAdded(channel(100 + i, i));
    manager->channelStopped();
  }
  // The channel ids each open guide request names, in order.
  std::vector<std::vector<int>> requestedIds() const {
    std::vector<std::vector<int>> out;
    for (const auto& url : openUrls()) {
      std::vector<int> ids;
      for (auto at = url.find("channel_id[]="); at != std::string::npos; at = url.find("channel_id[]=", at + 1)) {
        // The search text is 13 characters long, so the number starts right behind it; `stoi`
        // stops at the next `&`.
        ids.push_back(std::stoi(url.substr(at + 13)));
      }
      out.push_back(ids);
    }
    return out;
  }
  static std::string reply(int channelId, const std::vector<std::pair<std::string, std::string>>& programmes) {
    auto epgs = nlohmann::json::array();
    int n = 0;
    // Programme ids start again from 1 in each reply, so two replies can carry the same ids.
    for (const auto& [start, end] : programmes) epgs.push_back({{"id", ++n}, {"start_at", start}, {"end_at", end}});
    return nlohmann::json{{"_embedded", {{"items", {{{"id", channelId}, {"_embedded", {{"epgs", epgs}}}}}}}}}.dump();
  }

  std::size_t memoryKb = 0;
  std::vector<std::string> failures;
  std::shared_ptr<NpvrDataProvider> npvr = std::make_shared<NpvrDataProvider>();
  std::shared_ptr<FakeView> view = std::make_shared<FakeView>();
  // Declared last because members are initialised in order of declaration: `makeManager` copies
  // `npvr`, which would still be empty if it came later.
  std::shared_ptr<EPGManager> manager = makeManager();
};

// The origin is yesterday's local midnight as a true instant, and the range ends at midnight three
// days after today, also across a change of the clocks.
TEST_F(EPGManagerTest, TheGuideRunsFromYesterdaysLocalMidnight) {
  setenv("TZ", "Europe/Warsaw", 1);
  tzset();
  struct Case {
    double now;
    double start;
    double end;
    std::size_t slices;
  };
  // The slice count is the number of whole eight-hour spans plus one: 96 h gives 12 + 1 = 13, 95 h
  // gives 11 + 1 = 12, and 97 h gives 12 + 1 = 13. In the first row, 10:00 UTC on 1 May is noon in
  // Warsaw, so the guide starts at midnight on 30 April, which is 22:00 UTC on the 29th.
  const Case cases[] = {
      {utc(2024, 5, 1, 10), utc(2024, 4, 29, 22), utc(2024, 5, 3, 22), 13},       // summer time, month boundary
      {utc(2024, 3, 1, 10), utc(2024, 2, 28, 23), utc(2024, 3, 3, 23), 13},       // leap February
      {utc(2024, 3, 30, 10), utc(2024, 3, 28, 23), utc(2024, 4, 1, 22), 12},      // the clocks go forward: 95 h
      {utc(2024, 10, 27, 10), utc(2024, 10, 25, 22), utc(2024, 10, 29, 23), 13},  // and back: 97 h
  };
  // The checks in this loop are EXPECT, not ASSERT: an ASSERT would leave the test before the time
  // zone is put back, and later tests in the process would run on Warsaw time.
  for (const auto& c : cases) {
    clock.seconds = c.now;
    const auto guide = makeManager();
    EXPECT_EQ(guide->startAt(), c.start);
    EXPECT_EQ(guide->endAt(), c.end);
    // A single channel makes a single group, so the number of chunks equals the number of slices.
    guide->channelAdded(channel(1, 1));
    guide->createChunks();
    EXPECT_EQ(guide->epgChunks().size(), c.slices);
    EXPECT_EQ(guide->epgChunks().front()->timeStart, c.start);
  }
  setenv("TZ", "UTC", 1);
  tzset();
}

TEST_F(EPGManagerTest, TheVisibleAreaAsksForTheChunksItTouchesWithNineChannelsEach) {
  open(20, {3, 8}, {9, 12});  // with the margins, 8 h to 13 h: the second slice only
  // Twenty channels make three groups, starting at 1, 9 and 17, and 3 times 13 slices is 39. The
  // groups of one slice stand together, so index 2 is the first slice of the third group, with
  // positions 17 to 20.
  ASSERT_EQ(manager->epgChunks().size(), 39u);
  EXPECT_EQ(manager->epgChunks()[2]->channelStart, 17);
  EXPECT_EQ(manager->epgChunks()[2]->channelCount, 4);
  // The window starts at the first visible row: positions 3 to 10 touch the groups at 1 and 9.
  EXPECT_EQ(manager->dataWindows().back()->channelStart(), 3);
  EXPECT_EQ(manager->currentChunks().size(), 2u);
  // Groups start eight positions apart but ask for nine channels, so neighbours share one: 109 is
  // in both requests.
  const std::vector<std::vector<int>> expected{{101, 102, 103, 104, 105, 106, 107, 108, 109},
                                               {109, 110, 111, 112, 113, 114, 115, 116, 117}};
  EXPECT_EQ(requestedIds(), expected);
  const auto url = openUrls().front();
  EXPECT_EQ(
      url.substr(0, url.find("&channel_id")),
      std::string(kServer) + "/services/1/epgs?start_at=2024-04-30T08%3A00%3A00Z&end_at=2024-04-30T16%3A00%3A00Z");
  EXPECT_NE(url.find("&session_id=s1"), std::string::npos);

  // The last group asks for what there is.
  http.pending.clear();
  // Rows 17 to 24 are visible but the list ends at 20, so the request names four channels.
  view->rows = {17, 8};
  manager->updateDataWindow();
  EXPECT_EQ(requestedIds(), (std::vector<std::vector<int>>{{117, 118, 119, 120}}));
}

TEST_F(EPGManagerTest, ALoadedChunkIsFreshForTenMinutesAndAFailedOneIsAskedAgain) {
  open(5, {1, 8}, {9, 12});
  ASSERT_EQ(requestedIds(), (std::vector<std::vector<int>>{{101, 102, 103, 104, 105}}));
  // Replies that cannot be used leave the chunk unloaded, without a word.
  for (const char* body : {"not json", "[1]", R"({"error":{"code":1}})", R"({"_embedded":{"items":{}}})"}) {
    manager->updateDataWindow();
    ASSERT_TRUE(replyTo("/epgs", 200, body));
  }
  EXPECT_TRUE(failures.empty());
  EXPECT_FALSE(manager->currentChunks().front()->lastDownloaded);
  // A failed one hands status and body to the error handler.
  ASSERT_TRUE(replyTo("/epgs", 403, R"({"error":{"code":26}})"));
  EXPECT_EQ(failures, std::vector<std::string>{R"(403:{"error":{"code":26}})"});
  manager->updateDataWindow();
  ASSERT_TRUE(replyTo("/epgs", 200, reply(101, {{"2024-04-30T09:00:00Z", "2024-04-30T10:00:00Z"}})));
  EXPECT_EQ(manager->currentChunks().front()->lastDownloaded, clock.seconds);

  http.pending.clear();
  // The age limit is inclusive: at 600 s the chunk still counts as fresh, at 601 s it is asked for
  // again.
  advance(600);
  manager->updateDataWindow();
  EXPECT_TRUE(openUrls().empty());
  advance(1);
  manager->updateDataWindow();
  EXPECT_EQ(openUrls().size(), 1u);

  // Without a handler of its own, the manager hands a failure to the application's error handler.
  const auto plain = EPGManager::create({now(), nullptr, nullptr, nullptr});
  plain->requestFailed(0, "");
  ASSERT_EQ(bus->popUps.size(), 1u);
  EXPECT_EQ(bus->popUps[0].popUpMsg, "connectionFailed");
}

TEST_F(EPGManagerTest, ChunksFollowAGrowingListAndAChunkWithoutChannelsIsNotAsked) {
  open(5, {1, 8}, {9, 12});
  // A reply whose channel has no programmes still marks the chunk as loaded, so the new request
  // below is due to the growth and not to a missing download.
  ASSERT_TRUE(replyTo("/epgs", 200, reply(101, {})));
  ASSERT_EQ(manager->epgChunks().size(), 13u);
  for (int i = 6; i <= 12; ++i) manager->channelAdded(channel(100 + i, i));
  http.pending.clear();
  view->rows = {1, 16};
  manager->channelStopped();
  EXPECT_EQ(manager->epgChunks().size(), 26u);
  // New chunks go behind the 13 old ones, so index 1 is still the second slice of the first group,
  // now grown from 5 channels to 8.
  EXPECT_EQ(manager->epgChunks()[1]->channelCount, 8);  // the grown group is asked again
  EXPECT_EQ(requestedIds(),
            (std::vector<std::vector<int>>{{101, 102, 103, 104, 105, 106, 107, 108, 109}, {109, 110, 111, 112}}));
  // Under a view of two channels the group at 9 holds none: nothing is asked for it.
  http.pending.clear();
  manager->setChannelView(std::vector<Id>{104, 111});
  EXPECT_EQ(view->rebuilds, 2);
  // Changing the view empties the channel list, so all twelve come in again; the view lets through
  // 104 and 111, which now take positions 1 and 2.
  for (int i = 1; i <= 12; ++i) manager->channelAdded(channel(100 + i, i));
  manager->channelStopped();
  http.pending.clear();
  manager->updateDataWindow();  // rows 1 to 16 touch both groups
  EXPECT_EQ(requestedIds(), (std::vector<std::vector<int>>{{104, 111}}));
}

// A loaded chunk is a group of positions; a change of the list that puts other channels on them
// leaves the channels now standing there without programmes, however fresh the chunk is.
TEST_F(EPGManagerTest, AFreshChunkIsAskedAgainOnceTheListPutsOtherChannelsOnItsPositions) {
  const auto named = [](int id, int lcn, const char* name) {
    return std::make_shared<nlohmann::json>(nlohmann::json{{"id", id}, {"lcn", lcn}, {"name", name}});
  };
  struct Case {
    const char* change;
    std::function<void(EPGManager&)> apply;
    std::vector<std::vector<int>> asked;  // by the window test after it
  };
  // The chunk asks for positions 1 to 9. A channel numbered 0 goes to the top and pushes 109 out,
  // so the request runs from the newcomer to 108. A new name, or a loss at position 12, leaves the
  // same channels on those nine positions and nothing is asked.
  const Case cases[] = {
      {"a channel added before the others",
       [](EPGManager& m) { m.channelAdded(channel(200, 0)); },
       {{200, 101, 102, 103, 104, 105, 106, 107, 108}}},
      {"a channel renumbered from the foot to the top",
       [&](EPGManager& m) { m.channelModified(named(112, 0, "L")); },
       {{112, 101, 102, 103, 104, 105, 106, 107, 108}}},
      {"a channel renamed in place", [&](EPGManager& m) { m.channelModified(named(103, 3, "C")); }, {}},
      {"the last channel, beyond the group, lost", [](EPGManager& m) { m.channelLost(channel(112, 12)); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    // A new manager for each case, so no chunk or channel order carries over. The pending requests
    // are cleared because they belong to the manager just replaced.
    manager = makeManager();
    http.pending.clear();
    open(12, {1, 8}, {9, 12});
    ASSERT_TRUE(replyTo("/epgs", 200, reply(101, {})));
    http.pending.clear();
    // The control step: no request may go out before the change, otherwise one seen after it would
    // prove nothing.
    manager->updateDataWindow();
    ASSERT_TRUE(openUrls().empty()) << "fresh and unchanged";
    c.apply(*manager);
    manager->updateDataWindow();
    EXPECT_EQ(requestedIds(), c.asked);
  }
}

TEST_F(EPGManagerTest, PositionsUnderAViewFollowChannelNumbersAndAnEqualViewChangesNothing) {
  manager->addListener(view);
  manager->setChannelView(std::vector<Id>{103, 999, 101});
  EXPECT_EQ(view->rebuilds, 1);  // the first view always rebuilds
  // Added in the order 101, 102, 103 but numbered 7, 2 and 1, so sorting by number puts 103 before
  // 101. The unknown id 999 takes no position.
  for (const auto& c : {channel(101, 7), channel(102, 2), channel(103, 1)}) manager->channelAdded(c);
  std::vector<int> ids;
  for (const auto& c : manager->availableChannels()) ids.push_back(static_cast<int>(*Record(*c).integer("id")));
  EXPECT_EQ(ids, (std::vector<int>{103, 101}));
  EXPECT_EQ(view->heard, (std::vector<std::string>{"added:101", "added:103"}));  // 102 is not in the view

  // An equal view rebuilds nothing but still announces that loading has finished. The channel
  // records stay as well, including 102, which the view hides: `channels` holds three where
  // `availableChannels` gave two.
  manager->setChannelView(std::vector<Id>{103, 999, 101});
  EXPECT_EQ(loadingFinished(), 1);
  EXPECT_EQ(manager->channels().size(), 3u);
  manager->setChannelView(std::vector<Id>{101, 999, 103});  // another order is another view
  EXPECT_EQ(view->rebuilds, 2);
  EXPECT_TRUE(manager->channels().empty());
  manager->setChannelView(std::vector<Id>{});
  manager->setChannelView(std::nullopt);  // none after empty is equal
  EXPECT_EQ(view->rebuilds, 3);
  EXPECT_EQ(loadingFinished(), 2);
}

TEST_F(EPGManagerTest, ChannelEventsReachTheScreenAndALostChannelDropsItsProgrammes) {
  open(2, {1, 8}, {9, 12});
  // Merged directly, without a request, so that there is something for the loss of channel 101 to
  // drop.
  manager->mergeEvents({{Id(101), {event(10, 20)}}});
  manager->channelModified(std::make_shared<nlohmann::json>(nlohmann::json{{"id", 102}, {"lcn", 2}, {"name", "B"}}));
  manager->channelLost(channel(101, 1));  // an equal record, not the same one
  EXPECT_EQ(view->heard, (std::vector<std::string>{"added:101", "added:102", "stopped", "modified:102", "lost:101"}));
  EXPECT_EQ(manager->channels().size(), 1u);
  EXPECT_EQ(Record(*manager->channels().front()).text("name"), "B");
  EXPECT_EQ(manager->getChannelById(101), nullptr);
}

TEST_F(EPGManagerTest, ANewProgrammeReplacesEveryCachedOneItOverlaps) {
  struct Case {
    std::vector<std::pair<int, int>> cached, fresh;  // hours
    std::vector<std::pair<int, int>> merged;
    std::optional<std::pair<int, int>> change;
  };
  // Columns are cached, fresh, merged and reported change. In the first row the new 10 to 12
  // removes both 10 to 11 and 11 to 12, and the change runs from the earliest new start to the
  // latest new end, 10 to 13. Programmes that merely touch do not overlap: in the fifth row 9 to
  // 10 and 11 to 12 fit around 10 to 11 and remove nothing, while the change still spans 9 to 12.
  const Case cases[] = {
      {{{10, 11}, {11, 12}, {12, 13}}, {{10, 12}, {12, 13}}, {{10, 12}, {12, 13}}, {{10, 13}}},
      {{{10, 12}}, {{10, 11}, {11, 12}}, {{10, 11}, {11, 12}}, {{10, 12}}},
      {{{10, 11}, {11, 12}}, {{10, 11}}, {{10, 11}, {11, 12}}, {{10, 11}}},
      {{{10, 11}, {11, 12}}, {{14, 15}}, {{10, 11}, {11, 12}, {14, 15}}, {{14, 15}}},
      {{{10, 11}, {12, 13}}, {{9, 10}, {11, 12}}, {{9, 10}, {10, 11}, {11, 12}, {12, 13}}, {{9, 12}}},
      {{{10, 11}}, {}, {{10, 11}}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto guide = makeManager();
    std::vector<EPGEventPtr> cached, fresh;
    for (const auto& [s, e] : c.cached) cached.push_back(event(s * kHour, e * kHour));
    for (const auto& [s, e] : c.fresh) fresh.push_back(event(s * kHour, e * kHour));
    guide->mergeEvents({{Id(1), cached}});
    // Merges into the cache filled by the line above; only the changes of this second merge are
    // checked.
    const auto changes = guide->mergeEvents({{Id(1), fresh}});
    std::vector<std::pair<int, int>> merged;
    for (const auto& e : *guide->getChannelById(1)) merged.emplace_back(e->startAt / kHour, e->endAt / kHour);
    EXPECT_EQ(merged, c.merged);
    // Has to stop the test on a mismatch, since `changes[0]` is read next.
    ASSERT_EQ(changes.size(), c.change ? 1u : 0u);
    if (c.change) {
      EXPECT_EQ(std::make_pair(changes[0].startTime / kHour, changes[0].endTime / kHour),
                std::make_pair(double(c.change->first), double(c.change->second)));
    }
  }
  // A first reply with no programmes stores nothing.
  EXPECT_TRUE(manager->mergeEvents({{Id(2), {}}}).empty());
  EXPECT_FALSE(manager->getIterator(2, std::nullopt));
}

TEST_F(EPGManagerTest, ACursorStartsAtTheProgrammeThatHoldsTheTime) {
  manager->mergeEvents({{Id(1), {event(1230, 1250), event(1250, 1300), event(1350, 1450)}}});
  // A programme holds its start but not its end: 1250 picks the one from 1250 to 1300, not the one
  // that ends there. A time that no programme holds, in the gap at 1320 or past the end at 2000,
  // starts the cursor at the first programme, just as no time does.
  const std::pair<std::optional<double>, std::vector<double>> cases[] = {{1275, {1250, 1350}},
                                                                         {1250, {1250, 1350}},
                                                                         {1320, {1230, 1250, 1350}},
                                                                         {std::nullopt, {1230, 1250, 1350}},
                                                                         {2000, {1230, 1250, 1350}}};
  for (const auto& [from, starts] : cases) {
    auto cursor = manager->getIterator(1, from);
    ASSERT_TRUE(cursor);
    std::vector<double> seen;
    while (const auto e = cursor->getNext()) seen.push_back(e->startAt);
    EXPECT_EQ(seen, starts);
  }
  EXPECT_FALSE(manager->getIterator(7, 1275));
}

TEST_F(EPGManagerTest, AReplyIsMappedMergedAndReported) {
  open(1, {1, 8}, {9, 12});
  // Mixes usable and unusable parts: a start that is not a time, a null item, a string among the
  // programmes and a channel without a programme list. Each is passed over without spoiling the
  // rest of the reply.
  const auto body = nlohmann::json{
      {"_embedded",
       {{"items",
         {{{"id", 101},
           {"_embedded", {{"epgs", {{{"id", 5}, {"start_at", "x"}, {"end_at", "2024-04-30T10:00:00Z"}}}}}}},
          nullptr,
          {{"id", 101},
           {"_embedded",
            {{"epgs",
              {{{"id", 6},
                {"title", "News"},
                {"catchup_event", {{"id", 9}}},
                {"start_at", "2024-04-30T10:15:30Z"},
                {"end_at", "2024-04-30T11:00:00+02:00"}},
               "junk"}}}}},
          {{"id", 102}}}}}}};
  ASSERT_TRUE(replyTo("/epgs", 200, body.dump()));
  const auto* events = manager->getChannelById(101);
  ASSERT_TRUE(events);
  ASSERT_EQ(events->size(), 1u);  // the later list of channel 101 wins; a programme without times is left out
  const auto& e = *events->front();
  EXPECT_EQ(e.startAt, utc(2024, 4, 30, 10) + 15 * 60 + 30);
  // The offset in the text is not applied: 11:00:00+02:00 is read as 11:00 UTC.
  EXPECT_EQ(e.endAt, utc(2024, 4, 30, 11));
  EXPECT_EQ(e.id, Id(6));
  EXPECT_EQ(e.record().text("title"), "News");
  EXPECT_EQ(e.record().record("catchup_event").id("id"), Id(9));
  // The times live in `startAt` and `endAt` alone; the record keeps the other fields.
  EXPECT_FALSE(e.record().has("start_at"));
  ASSERT_EQ(view->changes.size(), 1u);
  EXPECT_EQ(view->changes[0].channelId, Id(101));
  EXPECT_EQ(view->changes[0].startTime, e.startAt);
  EXPECT_EQ(loadingFinished(), 1);
  EXPECT_EQ(view->clears, 1);  // no recordings at all
}

TEST_F(EPGManagerTest, RecordingsBadgeTheirProgrammesAndLeaveThemWhenTheyGo) {
  open(2, {1, 8}, {9, 12});
  manager->mergeEvents({{Id(101), {event(0, 10, 1), event(10, 20, 2)}}, {Id(102), {event(0, 10, 3)}}});
  auto load = [&](const nlohmann::json& items) {
    // Starts a load, after which the three kinds are handed over by hand: quota and folders empty,
    // then the recordings.
    npvr->getData();
    // No consumer: the overlay reads the recordings that the provider last filed.
    npvr->onData(nlohmann::json::object(), NpvrDataProvider::Kind::QUOTA);
    npvr->onData(nlohmann::json::object(), NpvrDataProvider::Kind::FOLDERS);
    npvr->onData(nlohmann::json{{"_total_entries", items.size()}, {"_embedded", {{"items", items}}}},
                 NpvrDataProvider::Kind::NPVR);
  };
  load(nlohmann::json::array({{{"id", 50}, {"epg_id", 1}, {"channel_id", 101}},
                              {{"id", 51}, {"epg_id", 1}, {"channel_id", 101}},
                              {{"id", 52}, {"epg_id", 3}, {"channel_id", 102}}}));
  const auto& first = manager->getChannelById(101)->front();
  ASSERT_TRUE(first->npvrData);
  EXPECT_EQ(Record(*first->npvrData).id("id"), Id(51));  // the later of two wins
  EXPECT_TRUE(manager->getChannelById(102)->front()->npvrData);
  // Both recordings of programme 1 are counted for channel 101, although the programme carries a
  // single badge.
  EXPECT_EQ(view->updates, (std::vector<std::pair<Id, std::size_t>>{{101, 2}, {102, 1}}));

  view->updates.clear();
  load(nlohmann::json::array({{{"id", 50}, {"epg_id", 1}, {"channel_id", 101}}}));
  EXPECT_FALSE(manager->getChannelById(102)->front()->npvrData);  // gone, though it was its channel's last
  // Channel 102 has no recording left but is still updated, with a count of 0; without that its
  // row would keep the old mark.
  EXPECT_EQ(view->updates, (std::vector<std::pair<Id, std::size_t>>{{101, 1}, {102, 0}}));
  load(nlohmann::json::array());
  EXPECT_FALSE(manager->getChannelById(101)->front()->npvrData);
  // `clears` was never reset, so 1 means that the two earlier loads, which held recordings, did
  // not clear the screen.
  EXPECT_EQ(view->clears, 1);
}

TEST_F(EPGManagerTest, TheSweepFreesTheCellsOfChunksOutOfViewWhileMemoryRunsHigh) {
  open(20, {1, 8}, {9, 12});  // current: slice 2 of the group at 1
  const auto current = manager->currentChunks().front();
  ASSERT_TRUE(replyTo("/epgs", 200, reply(101, {})));
  // Load two more chunks: slice 2 of the group at 9, and slice 1 of the group at 1.
  for (const auto& [rows, hours] : {std::pair{std::pair{9, 8}, std::pair{9.0, 12.0}}, {{1, 8}, {1.0, 4.0}}}) {
    view->rows = rows;
    view->times = {manager->startAt() + hours.first * kHour, manager->startAt() + hours.second * kHour};
    manager->updateDataWindow();
    ASSERT_TRUE(replyTo("/epgs", 200, reply(101, {})));
  }
  // The screen is back where it started.
  view->rows = {1, 8};
  view->times = {manager->startAt() + 9 * kHour, manager->startAt() + 12 * kHour};
  manager->updateDataWindow();
  ASSERT_EQ(manager->currentChunks(), std::vector<EPGChunkPtr>{current});

  // The limit itself does not count as high: nothing is freed at 15000, while 15001 sets the sweep
  // to work.
  memoryKb = 15000;
  advance(120);
  for (const auto& bar : view->bars) EXPECT_TRUE(bar.calls.empty());
  memoryKb = 15001;
  advance(120);
  EXPECT_TRUE(current->lastDownloaded);
  int loaded = 0;
  // An evicted chunk loses its download time, so it will be asked for again when it comes back
  // into view. The current chunk keeps its own.
  for (const auto& chunk : manager->epgChunks()) loaded += chunk->lastDownloaded.has_value();
  EXPECT_EQ(loaded, 1);
  const double slice1 = manager->startAt(), slice2 = slice1 + 8 * kHour, slice3 = slice2 + 8 * kHour;
  // Rows 1 to 9 lie in the envelope of what shows (positions 1 to 9): only cells outside it go.
  EXPECT_EQ(view->bars[0].calls, (std::vector<std::vector<double>>{{slice1, slice2, slice2, slice3}}));
  EXPECT_EQ(view->bars[9].calls, (std::vector<std::vector<double>>{{slice2, slice3}}));  // row 10
  // Chunks of nine channels overlap, 1 to 9 and 9 to 17, so row 9 is called once for each.
  EXPECT_EQ(view->bars[8].calls.size(), 2u);  // row 9 is in both evicted chunks
}

TEST_F(EPGManagerTest, ADroppedManagerStopsItsSweepAndTheNewestProviderIsTheOnlyOne) {
  ChannelListProvider first(clock);
  ChannelListProvider second(clock);
  manager->registerProviders(first);
  // Registering a second provider has to take the manager off the first one, or it would hear two
  // channel lists.
  manager->registerProviders(second);
  EXPECT_FALSE(first.hasListener(manager.get()));
  EXPECT_TRUE(second.hasListener(manager.get()));
  EXPECT_EQ(manager->channelProvider(), &second);

  int sweeps = 0;
  auto guide = EPGManager::create({now(),
                                   [&] {
                                     // Memory is read once per sweep, so counting the readings
                                     // counts the sweeps; a result of 0 keeps them from freeing
                                     // anything.
                                     ++sweeps;
                                     return std::size_t{0};
                                   },
                                   nullptr, nullptr});
  advance(120);
  EXPECT_EQ(sweeps, 1);
  // Drops the last owner. The 240 s that follow would have room for two more sweeps if the timer
  // outlived the manager.
  guide.reset();
  advance(240);
  EXPECT_EQ(sweeps, 1);

  // Without a measure of its own, the sweep reads the host's.
  int hostReadings = 0;
  AppController::Hooks hooks;
  hooks.memoryInUseKb = [&] {
    ++hostReadings;
    return std::size_t{0};
  };
  app.setHooks(std::move(hooks));
  // Held in a variable because a dropped manager no longer sweeps. The fixture's manager sweeps
  // too, but reads `memoryKb`, so the host is asked just once.
  const auto measured = EPGManager::create({now(), nullptr, nullptr, nullptr});
  advance(120);
  EXPECT_EQ(hostReadings, 1);
}

}  // namespace
}  // namespace ostrel
