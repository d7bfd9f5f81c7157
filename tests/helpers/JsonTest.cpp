/*
 * Checks turning text into JSON and back, and reading the result through Record and Id without
 * exceptions. The JsonTest fixture swaps in a log sink that collects lines, so a test can compare
 * both the absent result and what was logged; the earlier sink returns in teardown. The Record and
 * Id tests need no log capture and parse with nlohmann directly, so a failure there points at the
 * accessors and not at Json::parse.
 */
#include "helpers/Json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "helpers/Log.h"
#include "helpers/Record.h"

namespace ostrel {
namespace {

class JsonTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The sink captures this fixture, so it must be taken out again before the fixture is
    // destroyed; TearDown does that with the sink kept here.
    previous_ = Log::setSink([this](Log::Level, std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override { Log::setSink(previous_); }

  std::vector<std::string> lines_;
  Log::Sink previous_;
};

// nested(2) gives "[[]]", a well-formed text whose depth is exactly the argument.
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST_F(JsonTest, FailuresAreAbsentWithTheirConsoleLines) {
  struct Case {
    // Optional, because no text at all and an empty text are told apart: the first logs the nil
    // line, the second the parse error.
    std::optional<std::string_view> text;
    const char* line;
  };
  const Case cases[] = {
      {std::nullopt, "JsonParser: string to parse is nil."},
      {"", "JsonParser: error while parsing data."},
      {"{", "JsonParser: error while parsing data."},
      {"{\"a\": 1,}", "JsonParser: error while parsing data."},
  };
  for (const auto& c : cases) {
    // Without this the count of two below would include the lines of earlier cases.
    lines_.clear();
    EXPECT_FALSE(Json::parse(c.text)) << c.line;
    // An assertion and not an expectation, since the next two lines index into the vector.
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_EQ(lines_[0], c.line);
    // The ruler has a fixed length of 37. That is the length of the parse error line, but the nil
    // line has 35 characters, so the ruler does not follow its message.
    EXPECT_EQ(lines_[1], std::string(37, '^'));
  }
}

TEST_F(JsonTest, NestingDeeperThanTheLimitDoesNotParse) {
  // The limit is inclusive: kMaxDepth levels still parse and one more does not.
  EXPECT_TRUE(Json::parse(nested(Json::kMaxDepth)));
  EXPECT_FALSE(Json::parse(nested(Json::kMaxDepth + 1)));
  EXPECT_FALSE(Json::parse(std::string(100000, '{')));
  // Brackets inside strings are text, not nesting.
  const std::string quoted = "[\"" + std::string(1000, '[') + "\\\"\"]";
  // The string holds 1000 brackets and then an escaped quote. A depth count has to skip that
  // escape too, or it would take the string to end one character early.
  const auto value = Json::parse(quoted);
  ASSERT_TRUE(value);
  EXPECT_EQ((*value)[0].get<std::string>(), std::string(1000, '[') + "\"");
}

TEST_F(JsonTest, NullIsAPresentValueOfItsOwn) {
  const auto value = Json::parse(R"({"a": null, "b": "x"})");
  ASSERT_TRUE(value);
  const Record record(*value);
  EXPECT_TRUE(record.has("a"));
  EXPECT_TRUE(record.isNull("a"));
  // A null member is present for has(), yet has no value for the typed readers, so isNull() is
  // what separates it from a missing one.
  EXPECT_FALSE(record.text("a"));
  EXPECT_FALSE(record.number("a"));
  EXPECT_FALSE(record.isNull("b"));
  EXPECT_FALSE(record.has("c"));
  EXPECT_EQ(*Json::serialize(*value), R"({"a":null,"b":"x"})");
}

TEST_F(JsonTest, InvalidUtf8IsReplacedNotRefused) {
  // 0xC3 opens a two-byte sequence but a quote follows. Just the bad byte may be replaced;
  // swallowing the quote with it would leave the string unclosed.
  const auto parsed = Json::parse("{\"name\": \"caf\xC3\"}");
  ASSERT_TRUE(parsed);
  EXPECT_EQ((*parsed)["name"].get<std::string>(), "caf\xEF\xBF\xBD");

  // The literal is split because a hex escape takes every hex digit that follows, and b is one.
  const nlohmann::json broken = {{"name",
                                  "a\xFF"
                                  "b"}};
  const auto text = Json::serialize(broken);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text,
            "{\"name\":\"a\xEF\xBF\xBD"
            "b\"}");
  // Replacement is silent in both directions, unlike a failed parse.
  EXPECT_TRUE(lines_.empty());
}

TEST(RecordTest, AccessorsNeverThrowAndWrongKindsAreAbsent) {
  const auto value = nlohmann::json::parse(R"({
    "name": "News", "lcn": 12.0, "half": 12.5, "big": 18446744073709551615, "on": true,
    "id": 7, "code": "7", "meta": {"x": 1}, "items": [{"id": 1}, 2, {"id": "a"}]
  })");
  const Record r(value);
  EXPECT_EQ(r.text("name"), "News");
  // Kinds are not converted: a number does not read as text, nor a text as a number.
  EXPECT_FALSE(r.text("lcn"));
  EXPECT_EQ(r.number("lcn"), 12.0);
  // A number written with a fraction still counts as an integer when it is whole: 12.0 gives 12,
  // while 12.5 is absent.
  EXPECT_EQ(r.integer("lcn"), 12);
  EXPECT_FALSE(r.integer("half"));
  // 18446744073709551615 is the largest unsigned 64-bit value and does not fit a signed one, so it
  // is absent instead of wrapping to -1.
  EXPECT_FALSE(r.integer("big"));
  EXPECT_FALSE(r.number("name"));
  EXPECT_EQ(r.boolean("on"), true);
  EXPECT_FALSE(r.boolean("id"));
  EXPECT_EQ(r.id("id"), Id(7));
  EXPECT_EQ(r.id("code"), Id("7"));
  // Number 7 and text "7" are different ids although both print as 7.
  EXPECT_NE(*r.id("id"), *r.id("code"));
  EXPECT_EQ(r.id("lcn"), Id(12));
  EXPECT_FALSE(r.id("half"));
  EXPECT_EQ(r.record("meta").integer("x"), 1);

  // A chain through missing or wrong-kind members reads as empty all the way.
  EXPECT_FALSE(r.record("name").exists());
  EXPECT_FALSE(r.record("missing").record("deeper").text("x"));
  EXPECT_TRUE(r.list("name").empty());
  EXPECT_TRUE(r.record("missing").list("items").empty());
  EXPECT_EQ(Record().size(), 0u);

  std::vector<std::optional<Id>> ids;
  // The bare 2 in the list is still visited and yields an absent id, so positions in ids match
  // positions in the array.
  for (const auto item : r.list("items")) ids.push_back(item.id("id"));
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[0], Id(1));
  EXPECT_FALSE(ids[1]);
  EXPECT_EQ(ids[2], Id("a"));
  // An index past the end gives a record that does not exist, like a missing member.
  EXPECT_FALSE(r.list("items")[3].exists());

  const auto members = r.record("meta").members();
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0].first, "x");
}

TEST(IdTest, WrittenWithoutFractionOrExponentAndHashedByValue) {
  const auto value = nlohmann::json::parse(R"([12.0, 1.2e1, 12, "12", 3e20, -4, 18446744073709551615])");
  EXPECT_EQ(Id::fromJson(value[0])->str(), "12");
  EXPECT_EQ(Id::fromJson(value[1])->str(), "12");
  // 12.0 and 12 must be one id, whichever way the number was written.
  EXPECT_EQ(*Id::fromJson(value[0]), *Id::fromJson(value[2]));
  EXPECT_TRUE(Id::fromJson(value[3])->isText());
  EXPECT_FALSE(Id::fromJson(value[4]));  // past 64 bits
  EXPECT_EQ(Id::fromJson(value[5])->str(), "-4");
  EXPECT_FALSE(Id::fromJson(value[6]));
  EXPECT_EQ(Id(12).toJson().dump(), "12");
  EXPECT_EQ(Id("12").toJson().dump(), "\"12\"");
  // Equal ids must hash alike, or a lookup in an unordered container would miss 5 when it was
  // stored as 5.0.
  EXPECT_EQ(std::hash<Id>{}(Id(5)), std::hash<Id>{}(*Id::fromJson(nlohmann::json(5.0))));
  // Numbers order before texts whatever they hold, which is why 99 comes before "0".
  EXPECT_TRUE(Id(99) < Id("0"));
}

}  // namespace
}  // namespace ostrel
