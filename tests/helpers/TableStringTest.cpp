/*
 * Pins down the exact order that quicksort leaves, ties included, and the text helpers for names,
 * splitting and numbers. The sort is compared with a plain recursive model on random lists full of
 * equal keys, using both a strict and a non-strict comparison. Long ordered lists then check that
 * it copes where naive recursion would go very deep.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "helpers/String.h"
#include "helpers/Table.h"

namespace ostrel {
namespace {

// The sort as the lists expect it, written the plain recursive way, to compare against.
template <class T, class Compare>
void referenceSort(std::vector<T>& list, Compare compare, std::ptrdiff_t first, std::ptrdiff_t last) {
  // Both bounds are inclusive, so an empty list arrives with last at -1 and stops here; the
  // indexes are signed for that reason.
  if (last - first < 1) return;
  // p follows the pivot, which starts as the first element. Left of p are elements that compared
  // true against it; from p + 1 up to i are those that did not.
  std::ptrdiff_t p = first;
  for (std::ptrdiff_t i = first + 1; i <= last; ++i) {
    if (!compare(list[i], list[p])) continue;
    T aside = list[p + 1];
    list[p + 1] = list[p];
    // When i is p + 1, the line above has just overwritten list[i] with the pivot, so the element
    // survives only in aside. Otherwise three elements rotate: list[i] goes before the pivot and
    // aside fills the gap at i.
    if (i == p + 1) {
      list[p] = aside;
    } else {
      list[p] = list[i];
      list[i] = aside;
    }
    ++p;
  }
  referenceSort(list, compare, first, p - 1);
  referenceSort(list, compare, p + 1, last);
}

struct Channel {
  int lcn;
  int tag;  // tells equal channel numbers apart
  friend bool operator==(const Channel&, const Channel&) = default;
};

// True for equal elements, so it is no strict weak ordering and std::sort could not take it. Under
// it an equal element moves in front of the pivot; under lcnLess it stays behind.
const auto lcnAtMost = [](const Channel& a, const Channel& b) { return a.lcn <= b.lcn; };
const auto lcnLess = [](const Channel& a, const Channel& b) { return a.lcn < b.lcn; };

TEST(QuicksortTest, PlacesEqualElementsExactlyAsSpecifiedByTheMoves) {
  std::vector<Channel> two = {{5, 1}, {5, 2}};
  quicksort(two, lcnAtMost);
  // Comparing 5 <= 5 is true, so tag 2 moves ahead of the pivot with tag 1. A stable sort would
  // fail here.
  EXPECT_EQ(two, (std::vector<Channel>{{5, 2}, {5, 1}}));

  std::vector<Channel> three = {{3, 0}, {2, 0}, {1, 0}};
  quicksort(three, lcnAtMost);
  EXPECT_EQ(three, (std::vector<Channel>{{1, 0}, {2, 0}, {3, 0}}));

  std::vector<int> empty, one = {4};
  quicksort(empty);
  quicksort(one);
  EXPECT_EQ(one, std::vector<int>{4});

  // A fixed seed repeats the same lists on every run, so a reported round can be reproduced.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::vector<Channel> list(random() % 40);
    // Up to 39 elements share six channel numbers, which makes ties frequent; the tags reveal how
    // the ties were placed.
    for (auto& c : list) c = {static_cast<int>(random() % 6), static_cast<int>(random())};
    for (const auto& compare : {std::function<bool(const Channel&, const Channel&)>(lcnAtMost),
                                std::function<bool(const Channel&, const Channel&)>(lcnLess)}) {
      auto ours = list;
      auto expected = list;
      quicksort(ours, compare);
      referenceSort(expected, compare, 0, static_cast<std::ptrdiff_t>(expected.size()) - 1);
      ASSERT_EQ(ours, expected) << "round " << round;
    }
  }
}

TEST(QuicksortTest, LongOrderedListsDoNotExhaustTheStack) {
  std::vector<int> sorted(100000);
  std::iota(sorted.begin(), sorted.end(), 0);
  // With the first element as pivot, an ordered list splits off one element at a time, so
  // recursing into the larger side would nest about 100000 deep.
  auto list = sorted;
  quicksort(list);
  EXPECT_EQ(list, sorted);

  // In reverse order every partition leaves all but the pivot on one side.
  std::vector<int> reversed(sorted.rbegin() + 95000, sorted.rend());
  // The list holds 5000 numbers, from 4999 down to 0.
  quicksort(reversed, std::less<>());
  EXPECT_TRUE(std::is_sorted(reversed.begin(), reversed.end()));
}

TEST(StringTest, Camelize) {
  // A word starts at a letter and runs on through letters and digits, so 2nd becomes 2Nd but x3y
  // becomes X3y. The rest of a word is lowered, hence Addlist. The very first character of the
  // text is lowered too; with a leading blank that character is the blank, and the L stays
  // capital.
  const std::pair<const char*, const char*> cases[] = {
      {"services::tv::product", "servicesTvProduct"},
      {"services::internet_radio::category", "servicesInternetRadioCategory"},
      {"favorites::addList", "favoritesAddlist"},
      {"system::favorites::epg", "systemFavoritesEpg"},
      {"vod::search", "vodSearch"},
      {"TV", "tv"},
      {"Catchup Channel", "catchupChannel"},
      {"Internet radio", "internetRadio"},
      {" leading blank", "LeadingBlank"},
      {"npvr::2nd::x3y", "npvr2NdX3y"},
      {"don't-stop", "donTStop"},
      {"", ""},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(str::camelize(text), want) << text;
}

TEST(StringTest, SplitDropsOnlyTheOuterEmptyPieces) {
  using Pieces = std::vector<std::string>;
  // One empty piece inside the text is kept, since dropping it would shift the later ones. A
  // single colon is no separator.
  const std::pair<const char*, Pieces> cases[] = {
      {"a::b::c", {"a", "b", "c"}},
      {"::a::b", {"a", "b"}},
      {"a::::b", {"a", "", "b"}},
      {"a::b::", {"a", "b"}},
      {"", {}},
      {"::", {}},
      {"plain", {"plain"}},
      {"a:b", {"a:b"}},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(str::split(text, "::"), want) << text;
}

TEST(StringTest, PluralizeAndNumbers) {
  EXPECT_EQ(str::pluralize("channel", 1), "channel");
  EXPECT_EQ(str::pluralize("channel", 0), "channels");
  // Only a count of exactly 1 leaves the word singular; zero and fractions take the plural.
  EXPECT_EQ(str::pluralize("channel", 2.5), "channels");
  EXPECT_EQ(str::formatNumber(20), "20");
  EXPECT_EQ(str::formatNumber(-3), "-3");
  EXPECT_EQ(str::formatNumber(0.5), "0.5");
  // Large whole numbers come out in full, without an exponent.
  EXPECT_EQ(str::formatNumber(1700000000), "1700000000");
  EXPECT_EQ(str::replaceAll("nnn of nnn", "nnn", "3"), "3 of 3");
}

}  // namespace
}  // namespace ostrel
