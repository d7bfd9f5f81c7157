// The rules of PIN entry and of the rating ceiling, apart from any screen.

#include <gtest/gtest.h>

#include "features/parental/PinGuard.h"
#include "features/parental/RatingBoxes.h"
#include "features/parental/RatingCeiling.h"
#include "features/parental/StoredPin.h"

namespace ostrel {
namespace {

using Kind = PinGuard::Verdict::Kind;

// The arguments of verify are the subscriber, the PIN entered, the PIN expected, the start of a
// block if there is one, and the present time in seconds. The start of the block is handed in by
// the caller, so a test can place itself anywhere within it.
TEST(PinGuardTest, TheThirdWrongPinInARowBlocksAndARightOneStartsAgain) {
  PinGuard guard;
  const double now = 1000;
  EXPECT_EQ(guard.verify("demo", "1", "4826", std::nullopt, now).attemptsLeft, 2);
  EXPECT_EQ(guard.verify("demo", "4826", "4826", std::nullopt, now).kind, Kind::Accepted);
  EXPECT_EQ(guard.verify("demo", "1", "4826", std::nullopt, now).attemptsLeft, 2) << "a right PIN resets the count";
  EXPECT_EQ(guard.verify("demo", "", "4826", std::nullopt, now).kind, Kind::Empty);
  EXPECT_EQ(guard.verify("demo", "2", "4826", std::nullopt, now).attemptsLeft, 1);
  const auto third = guard.verify("demo", "3", "4826", std::nullopt, now);
  EXPECT_EQ(third.kind, Kind::Blocked);
  EXPECT_TRUE(third.blockedNow);
  EXPECT_EQ(third.secondsLeft, 900);
  // The count returns to zero as the block begins, so the subscriber has a full set of tries once
  // it is over.
  EXPECT_EQ(guard.attempts("demo"), 0);

  const auto during = guard.verify("demo", "4826", "4826", now, now + 850);
  EXPECT_EQ(during.kind, Kind::Blocked) << "even the right PIN";
  EXPECT_FALSE(during.blockedNow);
  // 850 of the 900 seconds have gone, which leaves 50. At exactly 900 the block no longer holds,
  // as the next call shows.
  EXPECT_EQ(during.secondsLeft, 50);
  EXPECT_EQ(guard.verify("demo", "4826", "4826", now, now + 900).kind, Kind::Accepted);
  // Here the present lies 5000 seconds before the start of the block. Plain subtraction would give
  // 900 + 5000 = 5900 seconds, so the result is capped at 900.
  EXPECT_EQ(PinGuard::secondsLeft(now, now - 5000), 900) << "a clock put back blocks no longer than a block";
}

// Each subscriber has a count of their own: one's wrong PINs neither block nor warn another.
TEST(PinGuardTest, OneSubscribersWrongPinsCountOnlyForThem) {
  PinGuard guard;
  const double now = 1000;
  for (int i = 0; i < 2; ++i) guard.verify("full", "0000", "4826", std::nullopt, now);
  EXPECT_EQ(guard.verify("demo", "0000", "4826", std::nullopt, now).attemptsLeft, 2);
  EXPECT_EQ(guard.attempts("full"), 2) << "kept for when they are back";
  // This is the third wrong PIN for "full" although one for "demo" came in between. A shared count
  // would have blocked "demo" instead.
  EXPECT_TRUE(guard.verify("full", "0000", "4826", std::nullopt, now).blockedNow);
  EXPECT_EQ(guard.attempts("demo"), 1);
}

TEST(StoredPinTest, TheKeptFormChecksThePinWithoutHoldingIt) {
  const auto kept = StoredPin::seal("4826");
  // A random salt and digest may hold any four digits by chance; what matters is that neither is the PIN.
  EXPECT_FALSE(StoredPin::isPlain(kept));
  // A salt given by the caller makes the sealed text the same on each run, so this search cannot
  // fail by chance as it could with a random salt.
  EXPECT_EQ(StoredPin::seal("4826", "").find("4826"), std::string::npos);
  EXPECT_TRUE(StoredPin::matches(kept, "4826"));
  // The longer and shorter entries make sure that the whole PIN is compared and not just a common
  // beginning.
  for (const char* other : {"4827", "", "48260", "482"}) EXPECT_FALSE(StoredPin::matches(kept, other)) << other;
  EXPECT_NE(StoredPin::seal("4826"), kept) << "each PIN gets its own salt";
  EXPECT_FALSE(StoredPin::matches("sha256$nosalt", "4826")) << "a damaged kept form opens nothing";
  EXPECT_TRUE(StoredPin::matches("4826", "4826")) << "as older settings keep it";
}

TEST(RatingCeilingTest, AProductAboveTheCeilingIsBlocked) {
  struct Case {
    nlohmann::json rating;
    nlohmann::json settings;
    bool blocked;
  };
  // A product is blocked when it ranks above the ceiling, not when it equals it. An unrated
  // product, a missing ceiling and an unknown one such as "PG+" block nothing, and age ratings are
  // not compared. Content labels block as soon as product and settings share one, under either
  // spelling of the key. They count apart from the ceiling: in the last row G is well under R, yet
  // the shared "violence" blocks.
  const std::vector<Case> cases = {
      {{{"mpaa_rating", "PG-13"}}, {{"mpaa_rating", "PG"}}, true},
      {{{"mpaa_rating", "PG-13"}}, {{"mpaa_rating", "PG-13"}}, false},
      {{{"mpaa_rating", "PG"}}, {{"mpaa_rating", "G"}}, true},
      {{{"mpaa_rating", "NR"}}, {{"mpaa_rating", "G"}}, false},
      {{{"mpaa_rating", "X"}}, {{"mpaa_rating", "Disable"}}, false},
      {{{"mpaa_rating", "X"}}, nlohmann::json::object(), false},
      {{{"mpaa_rating", "R"}}, {{"mpaa_rating", "PG+"}}, false},
      {{{"mpaa_rating", nullptr}, {"age_rating", nullptr}}, {{"mpaa_rating", "G"}}, false},
      {{{"age_rating", "18"}}, {{"age_rating", "12"}}, false},
      {{{"content_ratings", {"violence", "language"}}}, {{"content_ratings", {"language"}}}, true},
      {{{"content_rating", {"violence"}}}, {{"content_rating", {"language"}}}, false},
      {{{"content_rating", {"violence"}}, {"mpaa_rating", "G"}},
       {{"content_rating", {"violence"}}, {"mpaa_rating", "R"}},
       true},
  };
  for (const auto& c : cases) {
    const auto settings = UserSettings::fromJson(c.settings);
    EXPECT_EQ(RatingCeiling::blocks(Record(c.rating), settings), c.blocked) << c.rating.dump() << c.settings.dump();
  }
}

TEST(RatingCeilingTest, DialogLevelsMapToCeilingsBothWays) {
  // The position of a name is its dialog level, from 0 for "Disable" to 6 for "X". The loop
  // includes kLevels itself, so the table needs one name more than there are levels.
  const std::vector<std::string> ceilings = {"Disable", "G", "PG", "PG-13", "R", "NC-17", "X"};
  for (int level = 0; level <= RatingCeiling::kLevels; ++level) {
    const auto& ceiling = ceilings[static_cast<std::size_t>(level)];
    EXPECT_EQ(RatingCeiling::ceilingForLevel(level), ceiling);
    EXPECT_EQ(RatingCeiling::openingLevel(ceiling), level) << ceiling;
  }
  EXPECT_EQ(RatingCeiling::openingLevel("NR"), 0);
  EXPECT_EQ(RatingCeiling::openingLevel("PG+"), 0);
}

}  // namespace
}  // namespace ostrel

namespace ostrel {
namespace {

// Draws the boxes as text, with box 1 on the left and x for a ticked one. Boxes are numbered from
// 1, and in these tests the seventh is the disable box.
std::string shown(const RatingBoxes& boxes) {
  std::string out;
  for (std::size_t box = 1; box <= 7; ++box) out += boxes.ticked(box) ? 'x' : '.';
  return out;
}

TEST(RatingBoxesTest, TheBoxesBehaveAsALadderWithADisableBoxOnTop) {
  // Level 0 means a chosen absence of a ceiling and ticks the disable box, while nullopt means
  // that nothing is chosen yet and ticks none.
  EXPECT_EQ(shown(RatingBoxes(7, 0)), "......x");
  EXPECT_EQ(shown(RatingBoxes(7, 3)), "xxx....");
  EXPECT_EQ(shown(RatingBoxes(7, std::nullopt)), ".......");

  RatingBoxes boxes(7, 0);
  boxes.tick(4);
  EXPECT_EQ(shown(boxes), "xxxx...") << "a level ticks those below and frees the disable box";
  EXPECT_EQ(boxes.level(), 4);
  // Unticking a level takes those above it away too: from level 4, boxes 2, 3 and 4 go and only
  // box 1 stays.
  boxes.untick(2);
  EXPECT_EQ(shown(boxes), "x......");
  boxes.untick(1);
  EXPECT_EQ(shown(boxes), "......x") << "with no level left, no ceiling";
  EXPECT_EQ(boxes.level(), 0);
  boxes.untick(7);
  EXPECT_EQ(shown(boxes), "......x") << "the disable box is left only for a level";
  boxes.tick(2);
  boxes.tick(7);
  EXPECT_EQ(shown(boxes), "......x");
}

}  // namespace
}  // namespace ostrel
