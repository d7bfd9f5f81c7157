// A channel's row of programme cells: placement on the guide's axis, one cell per programme
// whatever span a change names, none for a programme that ends before it starts, cells only
// while the row is in view, and cells let go of serving other programmes without a trace of the last.

#include <gtest/gtest.h>

#include "data/epg/EPGManager.h"
#include "features/guide/CatchupStateIcon.h"
#include "features/guide/EPGCellPool.h"
#include "features/guide/EPGGridBar.h"
#include "widgets/AppWidgetFixture.h"

namespace ostrel::test {
namespace {

// Every time in these tests is measured from this fixed clock, which the manager and both rows are
// given in place of the real one.
constexpr double kNow = 1798452000;  // 2026-12-28T10:00:00Z; the tests run in UTC
constexpr double kHour = 3600;
constexpr double kScale = 100;  // pixels per hour

class EPGGridBarTest : public AppWidgetFixture {
protected:
  // Classes and layouts go in before the first load, since loading the row looks them up by name.
  // The row then gets its axis, its data source and its clock before it is cropped, and it is
  // attached to the window first because a row out of view holds no cells.
  EPGGridBarTest() {
    loader.registerClass<EPGGridBar>("EPGGridBar");
    loader.registerClass<EPGEventCell>("EPGEvent");
    loader.registerClass<CatchupStateIcon>("CatchupStateIcon");
    layout("EPGGridBar", R"({"klass": "EPGGridBar", "layout": {"width": "100%", "height": 50}})");
    layout("EPGEvent", R"({"klass": "EPGEvent", "layout": {"height": "100%"},
      "children": [{"klass": "TextContainer", "exposeAs": "label", "layout": {"width": "100%", "height": "50%"}}]})");
    layout("CatchupStateIcon", R"({"klass": "CatchupStateIcon", "layout": {"width": 10, "height": 10,
      "availableTextureName": "img/catchup.png"}})");
    EPGManager::Setup setup;
    setup.now = [] { return kNow; };
    manager = EPGManager::create(std::move(setup));
    row = loader.load<EPGGridBar>("EPGGridBar", std::nullopt, Record(nlohmann::json{{"id", 1}, {"lcn", 1}}));
    row->attachTo(*window);
    row->setAxis({manager->startAt(), kScale});
    row->setDataDelegate(manager);
    row->setNow([] { return kNow; });
    // Cropping to the manager's whole span keeps any programme the tests deliver from falling
    // outside the visible part.
    row->performCropping(manager->startAt(), manager->endAt());
  }

  // Programmes of channel 1 from hour offsets after today's midnight.
  void deliver(std::vector<std::pair<double, double>> spans) {
    // The manager's span begins at yesterday's midnight, so 24 hours are added to reach today's.
    // An offset of 12 therefore lies 36 hours after startAt().
    const double today = manager->startAt() + 24 * kHour;
    std::vector<EPGEventPtr> events;
    int id = 100;
    for (const auto& [from, to] : spans) {
      auto event = std::make_shared<EPGEvent>();
      event->startAt = today + from * kHour;
      event->endAt = today + to * kHour;
      // The id is read before it is incremented and the title after, so the first programme has id
      // 100 and title "P101".
      event->id = Id(id++);
      event->fields = {{"title", "P" + std::to_string(id)}};
      events.push_back(event);
    }
    // Key 1 is the id in the row's own record. Merging only stores the programmes in the manager;
    // the tests then call change() to have the row take them up.
    manager->mergeEvents({{Id(1), events}});
  }
  // One programme of a channel, between two hour offsets after today's midnight.
  void deliverOne(int channel, double from, double to, nlohmann::json fields) {
    const double today = manager->startAt() + 24 * kHour;
    auto event = std::make_shared<EPGEvent>();
    event->startAt = today + from * kHour;
    event->endAt = today + to * kHour;
    // Ids follow the channel, so channel 2's programme is 2000, which tells the two rows'
    // programmes apart when a cell moves between them.
    event->id = Id(channel * 1000);
    event->fields = std::move(fields);
    manager->mergeEvents({{Id(channel), {event}}});
  }
  // Tells the row directly that a span has changed, with the same hour offsets as deliver().
  void change(double fromHour, double toHour) {
    const double today = manager->startAt() + 24 * kHour;
    row->epgDataChanged(today + fromHour * kHour, today + toHour * kHour);
  }

  std::shared_ptr<EPGManager> manager;
  std::shared_ptr<EPGGridBar> row;
};

TEST_F(EPGGridBarTest, ACellStandsAtItsTimeFromTheGridOriginWithAGapEachSide) {
  deliver({{12, 12.5}});
  change(0, 24);
  ASSERT_EQ(row->cells().size(), 1u);
  const auto cell = row->cells().front();
  // The programme starts 36 hours after the origin at 100 pixels an hour, which is 3600, plus one
  // pixel of gap: 3601.
  EXPECT_FLOAT_EQ(cell->rootProp()->location().x, 36 * kScale + 1) << "36 hours after yesterday's midnight";
  // Half an hour is 50 pixels, less one pixel on each side.
  EXPECT_DOUBLE_EQ(cell->width.value_or(0), 48);
}

TEST_F(EPGGridBarTest, EachProgrammeHasOneCellWhateverSpanAChangeNames) {
  // Only the first two spans can be placed. The third has no length and the fourth ends half an
  // hour before it starts, and both must be dropped.
  deliver({{10, 11}, {12, 13}, {13, 13}, {14, 13.5}});
  change(0, 24);
  // A change that starts in the gap between two programmes walks them all from the first again.
  change(11.5, 13);
  // This span starts exactly where the second programme does, so an overlapping change must find
  // the existing cell and not add another.
  change(12, 13);
  const auto events = row->events();
  ASSERT_EQ(events.size(), 2u) << "programmes that end before they start have no place";
  EXPECT_EQ(row->cells().size(), 2u);
}

TEST_F(EPGGridBarTest, ARowOutOfViewHoldsNoCells) {
  deliver({{10, 11}, {11, 12}});
  change(0, 24);
  ASSERT_EQ(row->cells().size(), 2u);
  // Detaching is followed by a cropping pass before the cells are counted; the programmes
  // themselves must outlive it.
  row->detach();
  row->performCropping(manager->startAt(), manager->endAt());
  EXPECT_TRUE(row->cells().empty());
  EXPECT_EQ(row->events().size(), 2u) << "the programmes stay known for when it returns";
}

TEST_F(EPGGridBarTest, ACellLetGoOfShowsOnlyTheProgrammeItServesNext) {
  const auto pool = std::make_shared<EPGCellPool>();
  // Both rows get the same pool before either has made a cell, so what one lets go of the other
  // can pick up.
  row->setCellPool(pool);
  auto other = loader.load<EPGGridBar>("EPGGridBar", std::nullopt, Record(nlohmann::json{{"id", 2}, {"lcn", 2}}));
  other->setAxis({manager->startAt(), kScale});
  other->setDataDelegate(manager);
  other->setNow([] { return kNow; });
  other->setCellPool(pool);
  const nlohmann::json replayable = {{"available_from", "2026-12-28T09:00:00Z"},
                                     {"available_till", "2026-12-29T09:00:00Z"}};
  // This programme ended at 09:00, an hour before kNow, and its replay window is open from 09:00
  // until the next day, so its cell carries a catch-up icon and one badge.
  deliverOne(1, 8, 9, {{"title", "Replay"}, {"catchup_event", replayable}});
  deliverOne(2, 12, 14, {{"title", "Plain"}});
  // Only the first row is told here; the other is out of view and hears of its programme after it
  // is attached.
  change(0, 24);
  ASSERT_EQ(row->cells().size(), 1u);
  const auto cell = row->cells().front();
  ASSERT_TRUE(cell->catchupStateIcon());
  ASSERT_EQ(cell->notificationIcons().size(), 1u);

  row->detach();
  row->performCropping(manager->startAt(), manager->endAt());
  EXPECT_EQ(pool->size(), 1u);
  other->attachTo(*window);
  other->performCropping(manager->startAt(), manager->endAt());
  other->epgDataChanged(manager->startAt(), manager->endAt());
  ASSERT_EQ(other->cells().size(), 1u);
  // Comparing pointers proves the very same cell was reused, which makes the checks below
  // meaningful: a new cell would have no old state to lose.
  EXPECT_EQ(other->cells().front(), cell) << "the kept cell serves the next row";
  EXPECT_EQ(cell->event()->id, Id(2000));
  EXPECT_EQ(cell->label()->text(), "Plain");
  EXPECT_DOUBLE_EQ(cell->width.value_or(0), 2 * kScale - 2);
  EXPECT_FALSE(cell->catchupStateIcon());
  EXPECT_TRUE(cell->notificationIcons().empty()) << "no badge of the last programme stays";

  other->detach();
  other->performCropping(manager->startAt(), manager->endAt());
  // The first row gets no new change here. It must fill its cell again from the programmes it kept
  // while out of view.
  row->attachTo(*window);
  row->performCropping(manager->startAt(), manager->endAt());
  ASSERT_EQ(row->cells().size(), 1u);
  const auto again = row->cells().front();
  EXPECT_EQ(again->label()->text(), "Replay");
  ASSERT_EQ(again->notificationIcons().size(), 1u);
  EXPECT_EQ(again->catchupStateIcon()->stateName(), "available");
  // The icon must hang under the cell that shows it now, not merely exist with the right state.
  EXPECT_TRUE(again->catchupStateIcon()->parent() == again);
  other->destroy();
}

}  // namespace
}  // namespace ostrel::test
