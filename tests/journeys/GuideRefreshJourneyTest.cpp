// The TV guide on the real client against the demo operator, through what changes while it stays
// open: its selection as programmes are asked for again once they are old and as channels leave, and
// where its channel column comes to rest on each kind of screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "JourneyFixture.h"
#include "ZoneGuard.h"
#include "app/AppController.h"
#include "data/providers/ChannelListProvider.h"
#include "features/guide/EPGController.h"

namespace ostrel::test {
namespace {

class GuideRefreshJourneyTest : public JourneyFixture {
protected:
  GuideRefreshJourneyTest() : zone_("Europe/Warsaw") {}

  // On the operator in this process, a journey may change its line-up between two requests.
  enum class Operator { Served, InProcess };
  void openGuide(const Device& device = tablet(), Operator where = Operator::Served) {
    if (where == Operator::InProcess) {
      startClientInProcess(device);
    } else {
      startClient(device);
    }
    run("call loadingFinished []");
    ASSERT_TRUE(authenticate());
    // The services, as the menu loads them: they name the TV service whose channels the guide shows.
    services_ = TreeNode::create(nullptr, nlohmann::json{{"type", "collection"}, {"id", 2}, {"name", "services_list"}});
    services_->setCursor(1, 10);
    run("wait 0.2");
    AppController::getController<EPGController>()->index();
    run("wait 2");
    ASSERT_TRUE(window());
    ASSERT_GE(grid()->epgGridBars().size(), 5u) << "the channels arrived";
  }

  std::shared_ptr<EPGWindow> window() { return AppController::getController<EPGController>()->window(); }
  std::shared_ptr<EPGGrid> grid() { return window()->gridWidget(); }

  // A programme of the row at `position`, wholly in view and not the one selected.
  std::shared_ptr<EPGEventCell> cellInView(int position) {
    const double left = grid()->rootProp()->worldLocation().x;
    const double right = left + grid()->width.value_or(0);
    for (const auto& cell : grid()->row(position)->cells()) {
      const auto b = cell->rootProp()->worldBounds();
      if (cell != grid()->lastSelectedEvent() && b.x0 > left && b.x1 < right) return cell;
    }
    return nullptr;
  }
  // The first tap on a programme wholly in view on the row at `position`; none unless it was selected.
  std::shared_ptr<EPGEventCell> selectInView(int position) {
    const auto cell = cellInView(position);
    if (!cell) return nullptr;
    tapCell(*cell);
    return grid()->lastSelectedEvent() == cell ? cell : nullptr;
  }
  void tapCell(const EPGEventCell& cell) {
    const auto b = cell.rootProp()->worldBounds();
    run("tap " + std::to_string((b.x0 + b.x1) / 2) + " " + std::to_string((b.y0 + b.y1) / 2));
    run("wait 0.5");
  }
  bool sideBarOpen() { return AppController::getController<EPGController>()->sideBar() != nullptr; }
  void closeSideBar() {
    run("back");
    run("wait 1");
    ASSERT_FALSE(sideBarOpen());
  }
  // The entry of the channel column drawn as the focused one, by its position.
  bool entryFocused(int position) { return window()->channelListCarousel()->entry(position)->state() == FOCUSED_STATE; }
  int programmeRequests() {
    const auto asked = served.asked();
    return static_cast<int>(
        std::count_if(asked.begin(), asked.end(), [](const auto& r) { return r.path.ends_with("/epgs"); }));
  }

  // The grid's selection is the programme `id` of the row at `position`, drawn focused, beside the
  // focused entry of its channel and in the details, and the next tap on it opens its side bar.
  void expectSelected(const std::optional<Id>& id, int position, const std::string& title) {
    const auto selected = grid()->lastSelectedEvent();
    ASSERT_TRUE(selected) << "a programme is selected";
    EXPECT_EQ(selected->event()->id, id);
    EXPECT_EQ(grid()->positionOf(*grid()->row(position)->id()), position);
    EXPECT_EQ(grid()->row(position)->cellOf(selected->event()), selected) << "in the row at " << position;
    EXPECT_TRUE(selected->isSelected()) << "drawn focused";
    EXPECT_TRUE(entryFocused(position)) << "its channel's entry is the focused one";
    if (position != 1) {
      EXPECT_FALSE(entryFocused(1));
    }
    EXPECT_EQ(window()->epgDetails()->titleText(), title);
    tapCell(*selected);
    EXPECT_TRUE(sideBarOpen()) << "the tap on it counts as the second";
  }

  ZoneGuard zone_;
  TreeNodePtr services_;
};

TEST_F(GuideRefreshJourneyTest, TheSelectedProgrammeStaysSelectedWhenItsHoursAreAskedForAgain) {
  ASSERT_NO_FATAL_FAILURE(openGuide());
  const auto cell = selectInView(3);
  ASSERT_TRUE(cell);
  const auto programme = cell->event();
  const auto title = cell->label()->text();
  ASSERT_EQ(window()->epgDetails()->titleText(), title);

  // Past the age at which loaded hours count as old, a small nudge along time asks for them again.
  const int asked = programmeRequests();
  run("wait 601");
  run("drag 700 500 640 500");
  run("wait 1");
  ASSERT_GT(programmeRequests(), asked) << "the programmes in view were asked for again";
  const auto again = grid()->row(3)->cellAt((programme->startAt + programme->endAt) / 2);
  ASSERT_TRUE(again);
  ASSERT_NE(again->event(), programme) << "the programme came back as a new one";
  ASSERT_EQ(again->event()->id, programme->id);

  expectSelected(programme->id, 3, title);
}

TEST_F(GuideRefreshJourneyTest, AChannelLeavingTakesTheSelectionOnlyWhenItWasOnIt) {
  ASSERT_NO_FATAL_FAILURE(openGuide());
  const auto cell = selectInView(3);
  ASSERT_TRUE(cell);
  const auto programme = cell->event();
  const auto title = cell->label()->text();
  const auto lose = [&](int position) {
    const auto row = grid()->row(position);
    window()->channelLost(makeRecord({{"id", row->id()->toJson()}, {"lcn", row->lcn()}}));
    run("wait 1");
  };

  // A channel below the selection and one above it leave; the selected programme's row moves up one.
  lose(5);
  expectSelected(programme->id, 3, title);
  ASSERT_NO_FATAL_FAILURE(closeSideBar());
  lose(1);
  expectSelected(programme->id, 2, title);
  ASSERT_NO_FATAL_FAILURE(closeSideBar());

  // Another programme tapped: the one selected before no longer looks selected.
  const auto other = cellInView(4);
  ASSERT_TRUE(other);
  tapCell(*other);
  EXPECT_FALSE(grid()->row(2)->cellOf(programme)->isSelected());
  EXPECT_TRUE(other->isSelected());

  // Its own channel leaving takes the selection with it.
  lose(4);
  EXPECT_FALSE(grid()->lastSelectedEvent());
}

TEST_F(GuideRefreshJourneyTest, ARenumberedChannelMovesWithItsProgrammesAndTheSelectionOnIt) {
  ASSERT_NO_FATAL_FAILURE(openGuide(tablet(), Operator::InProcess));
  const auto cell = selectInView(3);
  ASSERT_TRUE(cell);
  const auto programme = cell->event();
  const auto title = cell->label()->text();
  const auto column = window()->channelListCarousel();
  const auto selectedChannel = *grid()->row(3)->id();
  const auto selectedName = column->entry(3)->nameText();
  const int count = static_cast<int>(grid()->epgGridBars().size());
  const auto lastChannel = *grid()->row(count)->id();
  ASSERT_TRUE(grid()->row(count)->events().empty()) << "the foot of the list was never in view";

  // While the guide is closed the operator renumbers two channels: the selected one to the top, and
  // the last one into the view, to the number the first left free. The guide hears of it when it
  // opens again, once the list it holds is old.
  run("back");
  run("wait " + std::to_string(ChannelListProvider::kCacheSeconds + 1));
  auto& lineup = served.inProcess().catalogue();
  lineup.renumberChannel(static_cast<int>(*selectedChannel.number()), 0);
  lineup.renumberChannel(static_cast<int>(*lastChannel.number()), 3);
  AppController::getController<EPGController>()->index();
  run("wait 2");

  ASSERT_EQ(grid()->positionOf(selectedChannel), 1);
  EXPECT_EQ(column->entry(1)->nameText(), selectedName);
  EXPECT_EQ(column->entry(1)->lcnText(), "000");
  expectSelected(programme->id, 1, title);
  ASSERT_NO_FATAL_FAILURE(closeSideBar());
  // Numbers 0, 1 and 2 stand before the channel from the foot of the list, which shows its programmes.
  ASSERT_EQ(grid()->positionOf(lastChannel), 4);
  EXPECT_EQ(column->entry(4)->lcnText(), "003");
  EXPECT_TRUE(cellInView(4)) << "the moved channel's programmes were asked for";
  shoot("guide-renumbered.png");
}

class GuideColumnRestJourneyTest : public GuideRefreshJourneyTest, public ::testing::WithParamInterface<NamedDevice> {};

TEST_P(GuideColumnRestJourneyTest, TheColumnRestsOnAnEntrysSlotOrAtItsEndWithTheLastEntriesWhole) {
  ASSERT_NO_FATAL_FAILURE(openGuide({GetParam().os, GetParam().width, GetParam().height, GetParam().dpi}));
  const auto column = window()->channelListCarousel();
  const double p = *column->pitch();
  const int n = column->itemsCount();
  const int shown = column->visibleElements;
  const Rect area = column->screenRect();
  const float x = (area.x0 + area.x1) / 2;
  const auto at = [](double v) { return std::to_string(v); };
  // The list's rules: a release settles on the nearest entry's slot, and at the far end the last
  // `visibleElements` entries stand from the top.
  const double end = -(n - shown) * p;
  const auto nearestSlot = [&](double y) { return std::clamp(-std::floor((p / 2 - y) / p) * p, end, 0.0); };

  // Hard flings upwards end at the far end, where the last channel shows whole.
  for (int fling = 0; fling < 3; ++fling) {
    run("drag " + at(x) + " " + at(area.y1 - 10) + " " + at(x) + " " + at(area.y0 + 10) + " 0 -150");
    run("wait 2");
  }
  EXPECT_NEAR(column->scrollY(), end, 0.5);
  const auto last = column->entry(n);
  ASSERT_TRUE(last && last->parent());
  EXPECT_GE(last->screenRect().y0, area.y0 - 0.5f);
  EXPECT_LE(last->screenRect().y1, area.y1 + 0.5f) << "the last channel shows whole";
  shoot("guide-column-end-" + std::string(GetParam().name) + ".png");

  // Released between two slots, the column goes to the nearer one, also back at its far end.
  for (const double by : {1.3 * p, 0.7 * p, -1.6 * p}) {
    SCOPED_TRACE(by);
    const double y0 = (area.y0 + area.y1) / 2;
    run("press " + at(x) + " " + at(y0));
    for (int step = 1; step <= 10; ++step) run("move " + at(x) + " " + at(y0 + by * step / 10));
    const double released = column->scrollY();
    run("lift");
    run("wait 1");
    EXPECT_NEAR(column->scrollY(), nearestSlot(released), 0.5) << "released at " << released;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, GuideColumnRestJourneyTest, ::testing::ValuesIn(kFiveScreens), screenName);

}  // namespace
}  // namespace ostrel::test
