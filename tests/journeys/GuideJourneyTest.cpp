// The TV guide on the real client against the demo operator: programmes under the hour labels that
// name their start on the days when the clocks change and in a half-hour zone, rows that keep their
// programmes through a hard fling over 500 channels, channel logos asked for only where the column
// stops or a finger rests on it, and catch-up handed to the host's player.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <set>
#include <string>

#include "JourneyFixture.h"
#include "ZoneGuard.h"
#include "app/AppController.h"
#include "features/guide/EPGChannelListCarouselButton.h"
#include "features/guide/EPGController.h"
#include "helpers/Json.h"
#include "helpers/Url.h"
#include "ui/ResourceMgr.h"
#include "widgets/TextContainer.h"

namespace ostrel::test {
namespace {

std::string localTime(double instant, const char* pattern) {
  const auto t = static_cast<std::time_t>(instant);
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, pattern, &tm);
  return text;
}

class GuideJourney : public JourneyFixture {
protected:
  GuideJourney(const char* zone, double now, int channels = 40) : JourneyFixture(channels, now), zone_(zone) {}

  void openGuide(const Device& device = tablet()) {
    startClient(device);
    run("call loadingFinished []");
    signIn();
    AppController::getController<EPGController>()->index();
    run("wait 2");
    ASSERT_TRUE(window());
    ASSERT_FALSE(window()->gridWidget()->epgGridBars().empty()) << "the channels arrived";
  }

  void signIn() {
    ASSERT_TRUE(authenticate());
    // The services, as the menu loads them: they name the TV service whose channels the guide shows.
    services_ = TreeNode::create(nullptr, nlohmann::json{{"type", "collection"}, {"id", 2}, {"name", "services_list"}});
    services_->setCursor(1, 10);
    run("wait 0.2");
  }

  std::shared_ptr<EPGWindow> window() { return AppController::getController<EPGController>()->window(); }

  // The local time at the view's left edge.
  std::string viewLeftEdge(const char* pattern = "%d.%m.%y") {
    const auto grid = window()->gridWidget();
    return localTime(grid->axis().timeAt(-grid->scrollX()), pattern);
  }
  // A tap on the day switcher's arrow "prevDay" or "nextDay".
  void tapArrow(const char* name) {
    const auto arrow = window()->daySwitcher()->exposed(name)->rootProp()->worldBounds();
    tapAt((arrow.x0 + arrow.x1) / 2, (arrow.y0 + arrow.y1) / 2);
    run("wait 1");
  }

  // The drawn texts that read like an hour label, with their left edges.
  std::vector<std::pair<std::string, double>> hourLabels() {
    std::vector<std::pair<std::string, double>> out;
    const auto answer = run("view");
    for (const auto& item : answer["items"]) {
      const auto text = item.value("text", "");
      if (text.size() >= 5 && text[text.size() - 3] == ':') out.emplace_back(text.substr(text.size() - 5), item["x"]);
    }
    return out;
  }

  // Every programme in view stands under the label of its local start hour, by its minutes.
  void expectProgrammesUnderTheirHours() {
    const auto labels = hourLabels();
    const auto grid = window()->gridWidget();
    const double scale = grid->scale;
    int checked = 0;
    for (int position = grid->firstIndex; position <= grid->lastIndex; ++position) {
      for (const auto& cell : grid->row(position)->cells()) {
        const double start = cell->event()->startAt;
        const double x = cell->rootProp()->worldBounds().x0 - 1;
        // A programme that starts at the right edge has its label beyond the screen.
        if (x < grid->rootProp()->worldLocation().x || x >= 1280) continue;
        const auto hour = localTime(start, "%H:00");
        const double minutes = std::stod(localTime(start, "%M"));
        bool under = false;
        for (const auto& [text, labelX] : labels) {
          if (text == hour && std::abs(labelX + scale * minutes / 60 - x) < 1.5) under = true;
        }
        EXPECT_TRUE(under) << cell->label()->text() << " starts " << localTime(start, "%d.%m %H:%M") << " at x " << x;
        ++checked;
      }
    }
    EXPECT_GT(checked, 10) << "the view shows programmes";
  }

  // Every row that shows on the screen has its programmes.
  void expectEveryVisibleRowFilled() {
    const auto grid = window()->gridWidget();
    const double top = grid->rootProp()->worldLocation().y;
    for (int position = grid->firstIndex; position <= grid->lastIndex; ++position) {
      const auto row = grid->row(position);
      const double y = row->rootProp()->worldLocation().y;
      if (y + grid->elementHeight <= top || y >= 800) continue;
      EXPECT_FALSE(row->cells().empty()) << "row " << position << " at y " << y << " is blank";
    }
  }

  // Once the grid scrolls along time, every row in view holds its programmes for an hour beyond
  // either side of the view, also the rows that scrolled in during a fling.
  void expectRowsBuiltBeyondTheViewOnceTheGridScrolls() {
    const auto grid = window()->gridWidget();
    grid->performCropping();  // as the first frame of a drag along time does
    const double left = grid->rootProp()->worldLocation().x;
    const double right = left + grid->width.value_or(0);
    for (int position = grid->firstIndex; position <= grid->lastIndex; ++position) {
      double from = right;
      double to = left;
      for (const auto& cell : grid->row(position)->cells()) {
        from = std::min(from, static_cast<double>(cell->rootProp()->worldBounds().x0));
        to = std::max(to, static_cast<double>(cell->rootProp()->worldBounds().x1));
      }
      EXPECT_LT(from, left - grid->scale) << "row " << position;
      EXPECT_GT(to, right + grid->scale) << "row " << position;
    }
  }

  void expectNamesBesideTheirRows() {
    const auto grid = window()->gridWidget();
    const auto column = window()->channelListCarousel();
    for (int position = grid->firstIndex; position <= grid->lastIndex; ++position) {
      const auto entry = column->entry(position);
      ASSERT_TRUE(entry);
      EXPECT_EQ(entry->channelId(), grid->row(position)->id()) << entry->nameText() << " at " << position;
      EXPECT_FLOAT_EQ(entry->rootProp()->worldLocation().y, grid->row(position)->rootProp()->worldLocation().y);
    }
  }

  void tapAt(double x, double y) { run("tap " + std::to_string(x) + " " + std::to_string(y)); }
  void tapCell(const EPGEventCell& cell) {
    const auto b = cell.rootProp()->worldBounds();
    tapAt((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2);
    run("wait 0.5");
  }
  // A programme of the first row other than the one on air, wholly in view.
  std::shared_ptr<EPGEventCell> laterCellOfFirstRow() {
    const auto grid = window()->gridWidget();
    const double right = grid->rootProp()->worldLocation().x + grid->width.value_or(0);
    for (const auto& cell : grid->row(1)->cells()) {
      const auto b = cell->rootProp()->worldBounds();
      if (cell != grid->lastSelectedEvent() && b.x0 > grid->rootProp()->worldLocation().x && b.x1 < right) return cell;
    }
    return nullptr;
  }
  // The first tap on such a programme; none unless it was selected.
  std::shared_ptr<EPGEventCell> selectLaterCellOfFirstRow() {
    const auto cell = laterCellOfFirstRow();
    if (!cell) return nullptr;
    tapCell(*cell);
    return window()->gridWidget()->lastSelectedEvent() == cell ? cell : nullptr;
  }
  bool sideBarOpen() { return AppController::getController<EPGController>()->sideBar() != nullptr; }
  bool drawnFocused(const EPGEventCell& cell) {
    const auto b = cell.rootProp()->worldBounds();
    const auto view = run("view");
    return std::any_of(view["items"].begin(), view["items"].end(), [&](const auto& item) {
      return item.value("image", "").find("focused") != std::string::npos &&
             std::abs(item["x"].template get<double>() - b.x0) < 1 &&
             std::abs(item["y"].template get<double>() - b.y0) < 1;
    });
  }

  ZoneGuard zone_;
  TreeNodePtr services_;
};

struct ZoneCase {
  const char* zone;
  double now;
};

class GuideZoneJourneyTest : public GuideJourney, public ::testing::WithParamInterface<ZoneCase> {
protected:
  GuideZoneJourneyTest() : GuideJourney(GetParam().zone, GetParam().now) {}
};

TEST_P(GuideZoneJourneyTest, ProgrammesStandUnderTheHourOfTheirStart) {
  ASSERT_NO_FATAL_FAILURE(openGuide());
  expectProgrammesUnderTheirHours();
  const auto pointer = window()->timePointer()->rootProp()->worldLocation().x;
  const auto labels = hourLabels();
  const auto hour = localTime(GetParam().now, "%H:00");
  const double minutes = std::stod(localTime(GetParam().now, "%M"));
  bool under = false;
  for (const auto& [text, x] : labels) {
    if (text == hour && std::abs(x + window()->gridWidget()->scale * minutes / 60 - pointer) < 1.5) under = true;
  }
  EXPECT_TRUE(under) << "the now-pointer stands at " << hour;
  EXPECT_EQ(window()->daySwitcher()->dateText(), localTime(GetParam().now, "%d.%m.%y"));

  // The next day at now's time of day, its programmes again under their hours. Each day's noon UTC
  // falls after its change of the clocks, so the next day's local time is 24 hours on.
  tapArrow("nextDay");
  run("wait 1");
  EXPECT_EQ(viewLeftEdge("%d.%m.%y %H:%M"), localTime(GetParam().now + 86400, "%d.%m.%y %H:%M"));
  EXPECT_EQ(window()->daySwitcher()->dateText(), localTime(GetParam().now + 86400, "%d.%m.%y"));
  expectProgrammesUnderTheirHours();
}

// Noon UTC on the days Warsaw's clocks go forward and back, and a day in a half-hour zone.
INSTANTIATE_TEST_SUITE_P(Zones, GuideZoneJourneyTest,
                         ::testing::Values(ZoneCase{"Europe/Warsaw", 1774785600}, ZoneCase{"Europe/Warsaw", 1792929600},
                                           ZoneCase{"Asia/Kolkata", kJourneyNow}));

class GuideFlingJourneyTest : public GuideJourney {
protected:
  GuideFlingJourneyTest() : GuideJourney("Europe/Warsaw", kJourneyNow, 500) {}
};

TEST_F(GuideFlingJourneyTest, AHardFlingToTheLastChannelAndBackLeavesNoRowBlank) {
  ASSERT_NO_FATAL_FAILURE(openGuide());
  ASSERT_EQ(window()->gridWidget()->epgGridBars().size(), 500u);
  const auto grid = window()->gridWidget();
  for (int i = 0; i < 40 && grid->lastIndex < 500; ++i) run("drag 100 760 100 300 0 -150");
  run("wait 2");
  EXPECT_EQ(grid->lastIndex, 500) << "the flings reached the last channel";
  expectEveryVisibleRowFilled();
  expectRowsBuiltBeyondTheViewOnceTheGridScrolls();
  expectNamesBesideTheirRows();

  for (int i = 0; i < 40 && grid->firstIndex > 1; ++i) run("drag 100 300 100 760 0 150");
  run("wait 2");
  EXPECT_EQ(grid->firstIndex, 1);
  expectEveryVisibleRowFilled();
  expectRowsBuiltBeyondTheViewOnceTheGridScrolls();
  expectNamesBesideTheirRows();
  EXPECT_LE(run("stats")["drawCalls"].get<int>(), 60);
}

TEST_F(GuideFlingJourneyTest, LogosJustScrolledPastAreKeptForTheFlingBack) {
  ASSERT_NO_FATAL_FAILURE(openGuide());
  const auto column = window()->channelListCarousel();
  const auto logo = Record(*column->entry(1)->channel()).text("cover_url");
  ASSERT_TRUE(logo);
  const auto logoDrawn = [&] {
    const auto view = run("view");
    for (const auto& item : view["items"]) {
      if (item.value("image", "") == *logo) return true;
    }
    return false;
  };
  run("wait 2");
  ASSERT_TRUE(logoDrawn());
  auto* resources = ResourceMgr::current();

  run("drag 100 760 100 240");
  run("wait 1");
  ASSERT_GT(window()->gridWidget()->firstIndex, 1) << "the first channel left the view";
  EXPECT_EQ(resources->refCount(*logo), 1) << "its entry still holds the logo";
  run("drag 100 240 100 760");
  // Shown in the frame that brings the entry back, not after a decode.
  run("wait 0.02");
  EXPECT_TRUE(logoDrawn());

  for (int i = 0; i < 3; ++i) run("drag 100 760 100 300 0 -150");
  run("wait 2");
  ASSERT_GT(window()->gridWidget()->firstIndex, 1 + static_cast<int>(EPGChannelListCarousel::kKeptLogos));
  EXPECT_EQ(resources->refCount(*logo), 0) << "an entry long gone lets go of its logo";
}

TEST_F(GuideFlingJourneyTest, AFlingAsksForTheLogosOfTheRowsItStopsAtNotOfThoseItCarriesPast) {
  ASSERT_NO_FATAL_FAILURE(openGuide());
  run("wait 2");
  const auto* resources = ResourceMgr::current();
  const auto grid = window()->gridWidget();
  for (int i = 0; i < 3; ++i) run("drag 100 760 100 300 0 -150");
  // The last fling at full speed: the rows it carries past ask for no logo.
  const auto fetches = resources->fetchesStarted();
  const int from = grid->firstIndex;
  run("wait 0.2");
  ASSERT_GT(grid->firstIndex - from, 30) << "the fling carried the column on";
  EXPECT_EQ(resources->fetchesStarted(), fetches) << "rows passed at speed asked for no logo";
  run("wait 2");

  const auto view = run("view");
  const auto column = window()->channelListCarousel();
  for (int position = grid->firstIndex; position < grid->lastIndex; ++position) {
    const auto logo = Record(*column->entry(position)->channel()).text("cover_url");
    ASSERT_TRUE(logo);
    const bool drawn = std::any_of(view["items"].begin(), view["items"].end(),
                                   [&](const auto& item) { return item.value("image", "") == *logo; });
    EXPECT_TRUE(drawn) << "the entry at rest at " << position << " shows its logo";
  }
}

TEST_F(GuideFlingJourneyTest, AFingerHeldStillAfterAFastDragAsksForTheWaitingLogosOnceItHasRestedAMoment) {
  ASSERT_NO_FATAL_FAILURE(openGuide());
  run("wait 2");
  const auto* resources = ResourceMgr::current();
  const auto grid = window()->gridWidget();
  const auto column = window()->channelListCarousel();
  const auto logoOf = [&](int position) { return *Record(*column->entry(position)->channel()).text("cover_url"); };
  const auto drawn = [](const nlohmann::json& view, const std::string& image) {
    return std::any_of(view["items"].begin(), view["items"].end(),
                       [&](const auto& item) { return item.value("image", "") == image; });
  };

  const auto fetches = resources->fetchesStarted();
  run("press 100 760");
  run("move 100 300");
  // The entries that came into view while the column ran, and those of them whose logos fit on the screen.
  std::vector<int> waiting;
  std::vector<int> onScreen;
  for (int position = grid->firstIndex; position <= grid->lastIndex; ++position) {
    if (resources->refCount(logoOf(position))) continue;
    waiting.push_back(position);
    const auto entry = column->entry(position);
    if (entry->rootProp()->worldLocation().y + grid->elementHeight <= 800) onScreen.push_back(position);
  }
  ASSERT_GE(onScreen.size(), 3u) << "the drag ran fast enough that entries wait";

  run("wait 0.1");
  EXPECT_EQ(resources->fetchesStarted(), fetches) << "a finger still for 0.1 s asks for nothing";
  auto view = run("view");
  for (const int position : waiting) {
    EXPECT_FALSE(resources->refCount(logoOf(position))) << position;
    EXPECT_FALSE(drawn(view, logoOf(position))) << position;
  }

  run("wait 0.1");
  EXPECT_EQ(resources->fetchesStarted() - fetches, waiting.size()) << "past 0.15 s the waiting logos are asked for";
  for (const int position : waiting) EXPECT_TRUE(resources->refCount(logoOf(position))) << position;
  run("wait 0.5");
  view = run("view");
  for (const int position : onScreen) EXPECT_TRUE(drawn(view, logoOf(position))) << position;

  run("lift");
  run("wait 1");
  view = run("view");
  for (const int position : onScreen) EXPECT_TRUE(drawn(view, logoOf(position))) << "at rest, " << position;
  EXPECT_EQ(resources->fetchesStarted() - fetches, waiting.size()) << "coming to rest asks for nothing again";
}

class GuideCatchupJourneyTest : public GuideJourney {
protected:
  GuideCatchupJourneyTest() : GuideJourney("Europe/Warsaw", kJourneyNow) {}
};

TEST_F(GuideCatchupJourneyTest, CatchupFromTheSideBarPlaysOnTheHost) {
  ASSERT_NO_FATAL_FAILURE(openGuide());
  std::shared_ptr<EPGEventCell> replayable;
  const auto grid = window()->gridWidget();
  for (int position = grid->firstIndex; position <= grid->lastIndex && !replayable; ++position) {
    for (const auto& cell : grid->row(position)->cells()) {
      const auto badge = cell->catchupStateIcon();
      if (badge && badge->stateName() == "available") replayable = cell;
    }
  }
  ASSERT_TRUE(replayable) << "a programme in view can be watched again";
  // Playback listens from the start of a session, as the sign-in makes it.
  AppController::getController("PlaybackController");
  AppController::getController<EPGController>()->eventSideBar(*replayable);
  run("wait 1");
  run("host");
  tapText("Watch from the start");
  run("wait 1");
  bool played = false;
  const auto calls = run("host")["calls"];
  for (const auto& call : calls) played = played || call[0] == "playVideo";
  EXPECT_TRUE(played) << calls.dump();
  EXPECT_FALSE(AppController::getController<EPGController>()->sideBar()) << "the bar closed before playing";
}

class GuideChannelsJourneyTest : public GuideJourney {
protected:
  GuideChannelsJourneyTest() : GuideJourney("Europe/Warsaw", kJourneyNow) {}

  SharedRecord channelRecord(const Id& id, double lcn, const std::string& name) {
    return makeRecord({{"id", id.toJson()}, {"lcn", lcn}, {"name", name}, {"type", "services::tv::product"}});
  }
};

TEST_F(GuideChannelsJourneyTest, NamesStayBesideTheirRowsAsALaterDeliveryChangesTheList) {
  ASSERT_NO_FATAL_FAILURE(openGuide());
  const auto grid = window()->gridWidget();
  const auto column = window()->channelListCarousel();
  const auto first = grid->row(1)->id();
  const auto second = grid->row(2)->id();
  ASSERT_TRUE(first && second);

  window()->channelAdded(channelRecord(Id(90001), 2, "Twin of two"));
  window()->channelModified(channelRecord(*first, 5, "Renumbered"));
  window()->channelLost(channelRecord(*second, 2, "gone"));
  run("wait 1");

  expectNamesBesideTheirRows();
  EXPECT_EQ(grid->positionOf(Id(90001)), 1) << "number 2 now comes first: number 1 became 5 and the other 2 went";
  EXPECT_EQ(column->entry(1)->nameText(), "Twin of two");
  const auto renumbered = grid->positionOf(*first);
  ASSERT_TRUE(renumbered);
  EXPECT_EQ(column->entry(*renumbered)->nameText(), "Renumbered");
  EXPECT_EQ(column->entry(*renumbered)->lcnText(), "005");
}

TEST_F(GuideChannelsJourneyTest, TheDayShownIsTheViewsAfterASlowDragAcrossMidnightAndTodaysOnceTheGuideReopens) {
  ASSERT_NO_FATAL_FAILURE(openGuide());
  EXPECT_EQ(window()->daySwitcher()->dateText(), "28.12.26");
  for (int i = 0; i < 6; ++i) run("drag 1200 500 400 500");
  run("wait 1");
  const auto grid = window()->gridWidget();
  EXPECT_EQ(viewLeftEdge(), "29.12.26") << "the drags crossed midnight";
  EXPECT_EQ(window()->daySwitcher()->dateText(), "29.12.26");
  const double left = grid->scrollX();

  run("back");
  run("wait 1");
  AppController::getController<EPGController>()->index();
  run("wait 2");
  EXPECT_EQ(grid->scrollX(), left) << "the reopened guide stands where it was left";
  EXPECT_EQ(window()->daySwitcher()->dateText(), "28.12.26") << "the channels came again: the day is today";
  tapArrow("nextDay");
  EXPECT_EQ(viewLeftEdge("%d.%m.%y %H:%M"), "29.12.26 11:00") << "a day after now, at now's time of day";
}

TEST_F(GuideChannelsJourneyTest, TheDayArrowsStopAtTheFirstAndTheLastDay) {
  ASSERT_NO_FATAL_FAILURE(openGuide());
  const auto switcher = window()->daySwitcher();
  const auto grid = window()->gridWidget();
  const auto drawnArrow = [&](const std::string& image) {
    const auto view = run("view");
    return std::any_of(view["items"].begin(), view["items"].end(),
                       [&](const auto& item) { return item.value("image", "") == image; });
  };
  // Opened at 11:00 on 28 December; each step keeps now's time of day.
  ASSERT_EQ(switcher->dateText(), "28.12.26");

  // Forward: the day may reach 48 hours beyond now, and now moves on between the taps, so the
  // third step is the last.
  const char* forward[] = {"29.12.26", "30.12.26", "31.12.26"};
  for (int step = 1; step <= 3; ++step) {
    tapArrow("nextDay");
    const std::string day = forward[step - 1];
    EXPECT_EQ(switcher->dateText(), day);
    EXPECT_EQ(viewLeftEdge("%d.%m.%y %H:%M"), day + " 11:00");
    EXPECT_EQ(drawnArrow("img/shared/next_inactive.png"), step == 3) << step;
    EXPECT_TRUE(drawnArrow("img/shared/prev_active.png")) << step;
  }
  const double last = grid->scrollX();
  tapArrow("nextDay");
  EXPECT_EQ(switcher->dateText(), "31.12.26") << "a tap on the spent arrow changes nothing";
  EXPECT_EQ(grid->scrollX(), last);

  // Back: no further than 24 hours before now, one day before today.
  const char* back[] = {"30.12.26", "29.12.26", "28.12.26", "27.12.26"};
  for (const std::string day : back) {
    tapArrow("prevDay");
    EXPECT_EQ(switcher->dateText(), day);
    EXPECT_EQ(viewLeftEdge("%d.%m.%y %H:%M"), day + " 11:00");
    EXPECT_EQ(drawnArrow("img/shared/prev_inactive.png"), day == "27.12.26") << day;
    EXPECT_TRUE(drawnArrow("img/shared/next_active.png")) << day;
  }
  const double first = grid->scrollX();
  tapArrow("prevDay");
  EXPECT_EQ(switcher->dateText(), "27.12.26");
  EXPECT_EQ(grid->scrollX(), first);
}

// Opened at a time off the hour, so that an hour before now is not a whole hour.
class GuideOpeningJourneyTest : public GuideJourney {
protected:
  GuideOpeningJourneyTest() : GuideJourney("Europe/Warsaw", kJourneyNow + 37 * 60) {}

  // Minutes from the ruler's left edge to the drawn label of an hour.
  double minutesInto(const std::string& hour) {
    const double left = window()->timeBar()->rootProp()->worldBounds().x0;
    for (const auto& [text, x] : hourLabels()) {
      if (text == hour) return (x - left) / window()->gridWidget()->scale * 60;
    }
    ADD_FAILURE() << hour << " is not drawn";
    return NAN;
  }
};

TEST_F(GuideOpeningJourneyTest, TheViewOpensOneHourBeforeNowAndSoAgainWithAnotherChannelView) {
  constexpr double kMinute = 1;  // the clock runs on by seconds between the steps
  ASSERT_NO_FATAL_FAILURE(openGuide());
  // 11:37: the view starts at 10:37, so 11:00 stands 23 minutes in.
  EXPECT_NEAR(minutesInto("11:00"), 23, kMinute);
  EXPECT_EQ(viewLeftEdge("%H:%M"), "10:37");

  for (int i = 0; i < 3; ++i) run("drag 1200 500 400 500");
  run("wait 1");
  ASSERT_NE(viewLeftEdge("%H:%M"), "10:37") << "the drags moved the view";
  const auto grid = window()->gridWidget();
  const std::vector<Id> twoChannels = {*grid->row(1)->id(), *grid->row(2)->id()};
  run("back");
  run("wait 1");
  AppController::getController<EPGController>()->index(twoChannels);
  run("wait 2");
  ASSERT_EQ(window()->gridWidget()->epgGridBars().size(), 2u) << "the guide shows the other view";
  EXPECT_NEAR(minutesInto("11:00"), 23, kMinute);
  EXPECT_EQ(viewLeftEdge("%H:%M"), "10:37");
}

class GuideTapJourneyTest : public GuideJourney {
protected:
  // Few enough channels that the rows end above the screen's bottom.
  GuideTapJourneyTest() : GuideJourney("Europe/Warsaw", kJourneyNow, 5) {}
};

TEST_F(GuideTapJourneyTest, ATapBelowTheLastRowOrBesideTheCellsSelectsNothing) {
  ASSERT_NO_FATAL_FAILURE(openGuide());
  const auto grid = window()->gridWidget();
  const auto last = grid->row(5)->cells();
  ASSERT_FALSE(last.empty());
  const auto onAir = grid->lastSelectedEvent();
  ASSERT_TRUE(onAir);
  const auto details = window()->epgDetails()->titleText();
  const double below = grid->row(5)->rootProp()->worldLocation().y + 1.5 * grid->elementHeight;
  ASSERT_LT(below, 800) << "the screen shows room below the last row";
  const auto b = last.front()->rootProp()->worldBounds();
  const double x = std::max(b.x0, grid->rootProp()->worldLocation().x) + 2.0;

  for (int tap = 0; tap < 2; ++tap) {
    tapAt(x, below);
    run("wait 0.5");
    EXPECT_EQ(grid->lastSelectedEvent(), onAir) << "tap " << tap;
    EXPECT_EQ(window()->epgDetails()->titleText(), details) << "tap " << tap;
    EXPECT_FALSE(sideBarOpen()) << "tap " << tap;
    EXPECT_FALSE(last.front()->isSelected());
  }
  // On the gap between the programme on air and the next: neither is hit, so no second tap.
  const auto cells = grid->row(1)->cells();
  const auto at = std::find(cells.begin(), cells.end(), onAir);
  ASSERT_TRUE(at != cells.end() && at + 1 != cells.end());
  const auto left = onAir->rootProp()->worldBounds();
  const auto right = (*(at + 1))->rootProp()->worldBounds();
  tapAt((left.x1 + right.x0) / 2, (left.y0 + left.y1) / 2);
  run("wait 0.5");
  EXPECT_FALSE(sideBarOpen());
  EXPECT_FALSE((*(at + 1))->isSelected());
}

TEST_F(GuideTapJourneyTest, TheSelectedProgrammeStaysSelectedWhileItsCellIsOutOfView) {
  ASSERT_NO_FATAL_FAILURE(openGuide());
  const auto grid = window()->gridWidget();
  const auto cell = selectLaterCellOfFirstRow();
  ASSERT_TRUE(cell);
  const auto programme = cell->event();
  ASSERT_EQ(window()->epgDetails()->titleText(), cell->label()->text());

  // Along time, far enough that the row lets go of the cell, and back.
  for (int i = 0; i < 3; ++i) run("drag 1200 500 300 500");
  run("wait 1");
  for (const auto& c : grid->row(1)->cells()) ASSERT_NE(c->event(), programme) << "the cell was let go of";
  for (int i = 0; i < 3; ++i) run("drag 300 500 1200 500");
  run("wait 1");
  auto back = grid->row(1)->cellAt((programme->startAt + programme->endAt) / 2);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->event(), programme);
  EXPECT_TRUE(drawnFocused(*back)) << "the programme is drawn selected again";
  tapCell(*back);
  EXPECT_TRUE(sideBarOpen()) << "the tap counts as the second";
  run("back");
  run("wait 1");

  // Once the data model lets go of the programme, the grid forgets it: the next tap is a first one.
  const auto row = grid->row(1);
  row->deleteEvents(programme->startAt, programme->endAt);
  EXPECT_FALSE(grid->lastSelectedEvent());
  row->epgDataChanged(programme->startAt, programme->endAt);
  const auto again = row->cellAt((programme->startAt + programme->endAt) / 2);
  ASSERT_TRUE(again);
  tapCell(*again);
  EXPECT_FALSE(sideBarOpen());
  EXPECT_EQ(grid->lastSelectedEvent(), again);
}

TEST_F(GuideChannelsJourneyTest, TheSelectedProgrammeStaysSelectedWhileItsRowIsOutOfView) {
  ASSERT_NO_FATAL_FAILURE(openGuide());
  const auto grid = window()->gridWidget();
  const auto cell = selectLaterCellOfFirstRow();
  ASSERT_TRUE(cell);
  const auto programme = cell->event();

  // The column down until the first row leaves, and back.
  run("drag 100 760 100 300");
  run("wait 1");
  ASSERT_GT(grid->firstIndex, 1) << "the first row left the view";
  run("drag 100 300 100 760");
  run("wait 1");
  ASSERT_EQ(grid->firstIndex, 1);
  auto back = grid->row(1)->cellAt((programme->startAt + programme->endAt) / 2);
  ASSERT_TRUE(back);
  EXPECT_TRUE(drawnFocused(*back));
  // Its channel's entry, detached as well while out of view, comes back focused too.
  const auto entry = window()->channelListCarousel()->entry(1)->rootProp()->worldBounds();
  const auto view = run("view");
  EXPECT_TRUE(std::any_of(view["items"].begin(), view["items"].end(), [&](const auto& item) {
    return item.value("image", "").find("channel-focused") != std::string::npos &&
           std::abs(item["y"].template get<double>() - entry.y0) < 1;
  }));
  tapCell(*back);
  EXPECT_TRUE(sideBarOpen()) << "the tap counts as the second";
}

// What the guide draws at each of the five sizes, opened at a time that is not on the hour.
class GuideLookJourneyTest : public GuideJourney, public ::testing::WithParamInterface<NamedDevice> {
protected:
  static constexpr double kOpenedAt = kJourneyNow + 37 * 60;
  GuideLookJourneyTest() : GuideJourney("Europe/Warsaw", kOpenedAt) {}

  Device device() const { return {GetParam().os, GetParam().width, GetParam().height, GetParam().dpi}; }

  struct Box {
    double x0, y0, x1, y1;
    std::size_t drawn;  // its place in the drawing order
  };
  static Box boxOf(const nlohmann::json& item, std::size_t drawn) {
    const double x = item["x"], y = item["y"], w = item["w"], h = item["h"];
    return {x, y, x + w, y + h, drawn};
  }
  static constexpr double kTolerance = 0.5;  // pixels
  static bool overlap(const Box& a, const Box& b) {
    return a.x0 + kTolerance < b.x1 && b.x0 + kTolerance < a.x1 && a.y0 + kTolerance < b.y1 && b.y0 + kTolerance < a.y1;
  }
  static bool covers(const Box& outer, const Box& inner) {
    return outer.x0 <= inner.x0 && inner.x1 <= outer.x1 && outer.y0 <= inner.y0 && inner.y1 <= outer.y1;
  }
  // The drawn items whose text or picture passes the test.
  std::vector<std::pair<Box, std::string>> drawn(const nlohmann::json& view,
                                                 const std::function<bool(const nlohmann::json&)>& wanted) {
    std::vector<std::pair<Box, std::string>> out;
    for (std::size_t i = 0; i < view["items"].size(); ++i) {
      const auto& item = view["items"][i];
      if (wanted(item)) out.emplace_back(boxOf(item, i), item.value("text", item.value("image", "")));
    }
    return out;
  }
  static bool isHourLabel(const nlohmann::json& item) {
    const auto text = item.value("text", "");
    return text.size() >= 5 && text[text.size() - 3] == ':';
  }
  static bool isPanel(const nlohmann::json& item) {
    const auto image = item.value("image", "");
    return image.find("epg/ruler") != std::string::npos || image.find("epg/column") != std::string::npos ||
           image.find("epg/details") != std::string::npos || image.find("topbar") != std::string::npos;
  }
  static bool isBadge(const nlohmann::json& item) {
    const auto image = item.value("image", "");
    return image.find("epg/catchup-") != std::string::npos || image.find("epg/record-") != std::string::npos;
  }
};

TEST_P(GuideLookJourneyTest, HourLabelsTitlesBadgesAndTheNowPointerShowWhole) {
  // From the menu, as a subscriber does, so that the recordings are known to the guide.
  startClient(device());
  signInByForm();
  openEntry("TV-Guide");
  run("wait 2");
  ASSERT_TRUE(window());
  ASSERT_EQ(AppController::getActiveWindow(), window());
  const auto grid = window()->gridWidget();
  // A recording of a programme in view, so that its cell carries the recording badge too.
  std::shared_ptr<EPGEventCell> recordable;
  const double right = grid->rootProp()->worldLocation().x + grid->width.value_or(0);
  for (const auto& cell : grid->row(1)->cells()) {
    const auto b = cell->rootProp()->worldBounds();
    if (!recordable && cell->isRecordable() && cell->event()->startAt > kOpenedAt && b.x1 < right) recordable = cell;
  }
  ASSERT_TRUE(recordable) << "a programme to come is in view";
  tapCell(*recordable);
  tapCell(*recordable);
  ASSERT_TRUE(sideBarOpen());
  tapText("Record");
  run("wait 3");
  ASSERT_TRUE(recordable->npvrStateIcon()) << "the recording reached the grid";

  const auto view = run("view");
  // The programme's description shows whole in the details panel.
  const auto description = window()->epgDetails()->exposed<TextContainer>("description");
  ASSERT_GT(description->text().size(), 70u) << "a long description";
  EXPECT_FALSE(description->textBox()->overflows()) << description->text();
  EXPECT_FALSE(window()->epgDetails()->exposed<TextContainer>("title")->textBox()->overflows());

  const auto labels = drawn(view, isHourLabel);
  ASSERT_GE(labels.size(), 3u);
  const auto panels = drawn(view, isPanel);
  // A label that has scrolled past the ruler's left edge is hidden there by the panel above it, as a
  // cell is under the channel column; what shows of it keeps clear of every panel.
  const double rulerLeft = window()->timeBar()->rootProp()->worldBounds().x0;
  for (const auto& [label, text] : labels) {
    if (label.x0 < 0 || label.x1 > GetParam().width) continue;  // beyond the screen's edge
    const Box scrolledOut{label.x0, label.y0, std::min(label.x1, rulerLeft), label.y1, label.drawn};
    for (const auto& [panel, image] : panels) {
      if (panel.drawn < label.drawn || !overlap(label, panel) || covers(panel, label)) continue;
      if (label.x0 < rulerLeft && covers(panel, scrolledOut) && panel.x1 <= rulerLeft + kTolerance) continue;
      ADD_FAILURE() << "the label " << text << " at x " << label.x0 << " runs under " << image << " ending at x "
                    << panel.x1;
    }
  }

  // A badge that has scrolled under the channel column is hidden; every other one keeps clear of texts.
  const auto texts = drawn(view, [](const auto& item) { return item.contains("text"); });
  int badgesInView = 0;
  for (const auto& [badge, image] : drawn(view, isBadge)) {
    const Box shown{std::max(badge.x0, 0.0), badge.y0, std::min(badge.x1, static_cast<double>(GetParam().width)),
                    badge.y1, badge.drawn};
    const bool hidden = std::any_of(panels.begin(), panels.end(), [&](const auto& panel) {
      return panel.first.drawn > badge.drawn && covers(panel.first, shown);
    });
    if (hidden) continue;
    ++badgesInView;
    for (const auto& [box, text] : texts) {
      if (overlap(box, badge)) ADD_FAILURE() << text << " runs under " << image << " at x " << badge.x0;
    }
  }
  EXPECT_GT(badgesInView, 1) << "the recording's badge and others";

  const auto dots =
      drawn(view, [](const auto& item) { return item.value("image", "").find("now-dot") != std::string::npos; });
  const auto lines =
      drawn(view, [](const auto& item) { return item.value("image", "").find("now-line") != std::string::npos; });
  ASSERT_EQ(dots.size(), 1u) << "the now-pointer's dot is drawn";
  ASSERT_EQ(lines.size(), 1u);
  const auto& dot = dots.front().first;
  const auto& line = lines.front().first;
  EXPECT_GT(dot.x1 - dot.x0, 2 * (line.x1 - line.x0)) << "the dot is wider than its line";
  EXPECT_NEAR(dot.y1 - dot.y0, dot.x1 - dot.x0, 0.5) << "round";
  EXPECT_NEAR((dot.x0 + dot.x1) / 2, (line.x0 + line.x1) / 2, 1);
  const auto ruler = window()->timeBar()->rootProp()->worldBounds();
  EXPECT_NEAR(dot.y1, ruler.y1, 1) << "it stands on the ruler's lower edge, where the line comes out";
  for (const auto& [panel, image] : panels) {
    if (image.find("ruler") != std::string::npos && overlap(panel, dot)) {
      EXPECT_GT(dot.drawn, panel.drawn) << "above the ruler";
    }
  }
  shoot("guide-" + std::string(GetParam().name) + ".png");
}

TEST_P(GuideLookJourneyTest, EveryChannelNameShowsWholeAndUncrowdedInTheColumn) {
  startClient(device());
  signInByForm();
  openEntry("TV-Guide");
  run("wait 2");
  ASSERT_TRUE(window());
  const auto column = window()->channelListCarousel();
  const Rect area = column->screenRect();
  const auto inkOf = [](const TextContainer& text) {
    const auto& box = *text.textBox();
    const auto at = text.rootProp()->worldLocation();
    const auto& metrics = box.font()->metrics();
    Box ink{1e9, 1e9, -1e9, -1e9, 0};
    for (const auto& line : box.lines()) {
      ink.x0 = std::min(ink.x0, double(at.x + line.x));
      ink.x1 = std::max(ink.x1, double(at.x + line.x + line.width));
      ink.y0 = std::min(ink.y0, double(at.y + line.baseline - metrics.ascender));
      ink.y1 = std::max(ink.y1, double(at.y + line.baseline + metrics.descender));
    }
    return ink;
  };
  const auto boxOfProp = [](const Prop& prop) {
    const auto b = prop.worldBounds();
    return Box{b.x0, b.y0, b.x1, b.y1, 0};
  };
  // Each entry's panel, the focused one's highlight among them, spans the column.
  int panels = 0;
  for (const auto& [panel, image] : drawn(run("view"), [](const auto& item) {
         return item.value("image", "").find("epg/channel") != std::string::npos;
       })) {
    ++panels;
    EXPECT_NEAR(panel.x0, area.x0, 1) << image;
    EXPECT_NEAR(panel.x1, area.x1, 1) << image;
  }
  EXPECT_GT(panels, 2);
  const bool tablet = AppController::profile() == "tablet";
  std::set<std::string> seen;
  const auto names = column->items().size();
  // The column is dragged up a few entries at a time until every channel has been in view.
  for (int drag = 0; drag < 40 && seen.size() < names; ++drag) {
    for (const auto& item : column->items()) {
      const auto entry = std::dynamic_pointer_cast<EPGChannelListCarouselButton>(item);
      if (!entry || !entry->parent()) continue;
      const auto place = entry->screenRect();
      if (place.y0 < area.y0 - 0.5f || place.y1 > area.y1 + 0.5f) continue;  // partly scrolled away
      const auto& name = *entry->nameBox();
      const auto& lcn = *entry->lcnBox();
      if (!name.textBox()->font() || !lcn.textBox()->font()) continue;
      seen.insert(name.text());
      SCOPED_TRACE(name.text());
      EXPECT_FALSE(name.textBox()->overflows()) << "the name is cut";
      EXPECT_FALSE(lcn.textBox()->overflows()) << "the number is cut";
      const auto words = std::count(name.text().begin(), name.text().end(), ' ') + 1;
      // A tablet's column has room for a name of two words on one line; a phone's wraps it at its space.
      if (tablet && words <= 2) {
        EXPECT_EQ(name.textBox()->lines().size(), 1u) << "a short name wraps";
      }
      const auto nameInk = inkOf(name);
      const auto lcnInk = inkOf(lcn);
      const auto logo = boxOfProp(*entry->logo());
      EXPECT_GT(logo.x0, lcnInk.x1) << "the number runs into the logo";
      // The number keeps off the column's edge by a good part of its own size.
      constexpr double kEdgeRoom = 0.4;
      EXPECT_GE(lcnInk.x0 - area.x0, kEdgeRoom * lcn.textBox()->font()->pixelSize())
          << "the number crowds the column's edge";
      EXPECT_GT(nameInk.x0, logo.x1) << "the name runs into the logo";
      EXPECT_LE(nameInk.x1, area.x1) << "the name runs past the column";
      EXPECT_GE(nameInk.y0, place.y0) << "the name leaves its entry";
      EXPECT_LE(nameInk.y1, place.y1) << "the name leaves its entry";
    }
    const float x = (area.x0 + area.x1) / 2;
    run("drag " + std::to_string(x) + " " + std::to_string(area.y1 - 10) + " " + std::to_string(x) + " " +
        std::to_string(area.y0 + (area.y1 - area.y0) / 3));
    run("wait 1");
  }
  EXPECT_EQ(seen.size(), names) << "every channel came into view, the last one too";
  EXPECT_TRUE(seen.count("Müller & Söhne Kochen")) << "the longest name";
  EXPECT_TRUE(seen.count("Harbour News"));
}

INSTANTIATE_TEST_SUITE_P(Screens, GuideLookJourneyTest, ::testing::ValuesIn(kFiveScreens), screenName);

// The back key, or the top bar's back button, which raises the back event itself: the first closes
// the programme's side bar in front, and the second leaves the guide.
class GuideBackJourneyTest : public GuideCatchupJourneyTest {
protected:
  void backClosesTheSideBarFirstAndThenLeaves(const std::function<void()>& back) {
    ASSERT_NO_FATAL_FAILURE(openGuide());
    const auto controller = AppController::getController<EPGController>();
    const auto cell = window()->gridWidget()->lastSelectedEvent();
    ASSERT_TRUE(cell) << "the programme on air is selected";
    controller->eventSideBar(*cell);
    run("wait 1");
    ASSERT_TRUE(shows("Watch channel"));

    back();
    run("wait 1");
    EXPECT_FALSE(shows("Watch channel"));
    EXPECT_EQ(AppController::getActiveWindow(), window()) << "still in the guide";

    back();
    run("wait 1");
    EXPECT_NE(AppController::getActiveWindow(), window()) << "the second back leaves";
  }
};

TEST_F(GuideBackJourneyTest, TheBackKeyClosesTheSideBarFirstAndThenLeavesTheGuide) {
  backClosesTheSideBarFirstAndThenLeaves([this] { run("back"); });
}

TEST_F(GuideBackJourneyTest, TheTopBarsBackClosesTheSideBarFirstAndThenLeavesTheGuide) {
  backClosesTheSideBarFirstAndThenLeaves([] { AppController::onEvent<BackEvent>({}); });
}

}  // namespace
}  // namespace ostrel::test
