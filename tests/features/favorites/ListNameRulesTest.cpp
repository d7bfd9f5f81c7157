#include "features/favorites/ListNameRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ostrel {
namespace {

TEST(ListNameRulesTest, TheFirstBrokenRuleNamesTheRefusal) {
  const ListNameRules rules("List ");
  // The column as the menu shows it: the add-list entry, the list being renamed, another list.
  const std::vector<std::string> column = {"Add new list", "List 2", "Sport"};
  struct Case {
    std::string name;
    std::optional<std::string> refusal;
  };
  const std::vector<Case> cases = {
      {"", "listNameTooShort"},
      {"Evening news", std::nullopt},                                      // 12 bytes
      {"Evening news!", "listNameTooLong"},                                // 13 bytes
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", std::nullopt},  // six two-byte letters
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "listNameTooLong"},
      {"Sport", "listNameNotUnique"},
      {"List 2", "listNameNotUnique"},  // its own name
      {"Add new list", "listNameNotUnique"},
      {"List 7", "listNameMatchesNamingPattern"},
      {"List 07", "listNameMatchesNamingPattern"},
      {"List ", std::nullopt},    // no digits
      {"List 7a", std::nullopt},  // more than digits
      {"list 7", std::nullopt},   // another text
  };
  for (const auto& c : cases) EXPECT_EQ(rules.check(c.name, "List 2", column), c.refusal) << '"' << c.name << '"';
}

}  // namespace
}  // namespace ostrel
