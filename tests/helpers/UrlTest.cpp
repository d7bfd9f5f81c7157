/*
 * Covers percent encoding and the URL builder on top of it. Segments and values are encoded once
 * as they are added, while keys and the text of a base go through unchanged. An api URL stays
 * relative until resolve() puts a server base in front of it.
 */
#include "helpers/Url.h"

#include <gtest/gtest.h>

#include "helpers/Percent.h"

namespace ostrel {
namespace {

TEST(PercentTest, EncodesAllButUnreservedOnce) {
  struct Case {
    const char* plain;
    const char* encoded;
  };
  // Encoding works on the bytes of the UTF-8 text, so the single letter Ł becomes %C5%81.
  const Case cases[] = {
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b&c=d", "a%20b%26c%3Dd"},
      {"50%", "50%25"},
      {"x/y?z#[]", "x%2Fy%3Fz%23%5B%5D"},
      {"Łódź", "%C5%81%C3%B3d%C5%BA"},
      {"+", "%2B"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(percent::encode(c.plain), c.encoded) << c.plain;
    EXPECT_EQ(percent::decode(c.encoded), c.plain) << c.encoded;
  }
  // Escapes that are not hex or are cut short stay in the text as they are.
  EXPECT_EQ(percent::decode("%zz%4"), "%zz%4");
}

TEST(UrlTest, EncodesValuesAndSegmentsOnceAndKeepsKeys) {
  // The value %41 becomes %2541, because values count as plain text even when they look encoded. A
  // repeated key is kept twice, in call order.
  const auto url = Url::api("/services")
                       .path(Id(42))
                       .path("a/b c")
                       .query("channel_id[]", Id(1))
                       .query("channel_id[]", "x y")
                       .query("options[epg_id]", "%41")
                       .query("keep_contents", 1)
                       .query("ratio", 0.5)
                       .query("start", 1700000000.0);
  EXPECT_TRUE(url.isApi());
  EXPECT_EQ(url.str(),
            "/services/42/a%2Fb%20c?channel_id[]=1&channel_id[]=x%20y&options[epg_id]=%2541&keep_contents=1&ratio=0.5"
            "&start=1700000000");
  EXPECT_EQ(Url::api("/devices").resolve("http://mw.test/json/api"), "http://mw.test/json/api/devices");
  // A slash at the end of the base does not lead to a double one.
  EXPECT_EQ(Url::api("/devices").resolve("http://mw.test/json/api/"), "http://mw.test/json/api/devices");
}

TEST(UrlTest, ABaseKeepsItsOwnQuery) {
  const auto url = Url("http://img.test/covers?size=2&a=%20").path("News 24").query("k", "v&w");
  EXPECT_FALSE(url.isApi());
  // The new segment goes before the query the base brought along, and the added pair joins with &
  // since a question mark is already there.
  EXPECT_EQ(url.str(), "http://img.test/covers/News%2024?size=2&a=%20&k=v%26w");
  // A URL with its own base ignores the one passed to resolve().
  EXPECT_EQ(url.resolve("http://ignored"), url.str());
  EXPECT_EQ(Url("http://a.test/").path("x").str(), "http://a.test/x");
}

}  // namespace
}  // namespace ostrel
