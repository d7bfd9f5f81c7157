#include "app/SettingsDocument.h"

#include <gtest/gtest.h>

#include "app/FakeSettingsHost.h"
#include "helpers/Log.h"

namespace ostrel {
namespace {

class SettingsDocumentTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousSink_ = Log::setSink([this](Log::Level, std::string_view line) { logged.emplace_back(line); });
  }
  void TearDown() override { Log::setSink(previousSink_); }

  nlohmann::json stored() const { return nlohmann::json::parse(host.stored); }

  FakeSettingsHost host;
  Preferences preferences;
  SettingsDocument document{host, preferences};
  std::vector<std::string> logged;

private:
  Log::Sink previousSink_;
};

TEST_F(SettingsDocumentTest, FirstStartWritesAnEmptyDocument) {
  EXPECT_EQ(document.getMwUrl(), Preferences::kDefaultServerUrl);
  EXPECT_FALSE(document.getStoredSession());
  EXPECT_EQ(host.writes, std::vector<std::string>{"{}"});
}

TEST_F(SettingsDocumentTest, UnreadableDocumentsCountAsEmptyUntilTheNextWrite) {
  for (const char* text : {"{", "[1,2]", "\"text\"", "null"}) {
    FakeSettingsHost badHost;
    badHost.stored = text;
    SettingsDocument bad{badHost, preferences};
    EXPECT_EQ(bad.getMwUrl(), Preferences::kDefaultServerUrl) << text;
    EXPECT_TRUE(badHost.writes.empty()) << text;
    bad.setMwUrl("http://mw.test/json/api");
    EXPECT_EQ(nlohmann::json::parse(badHost.stored), (nlohmann::json{{"mwUrl", "http://mw.test/json/api"}}));
  }
}

TEST_F(SettingsDocumentTest, MwUrlOfTheWrongKindFallsBackAndUnknownMembersSurvive) {
  host.stored = R"({"mwUrl": 5, "theme": "dark", "ann": {"pin": "1111", "extra": [1]}})";
  EXPECT_EQ(document.getMwUrl(), Preferences::kDefaultServerUrl);

  document.setUser("ann");
  auto settings = document.settings();
  settings->pin = "2222";
  document.saveSettings(settings);

  const auto written = stored();
  EXPECT_EQ(written["theme"], "dark");
  EXPECT_EQ(written["ann"]["pin"], "2222");
  EXPECT_EQ(written["ann"]["extra"], nlohmann::json::array({1}));
}

TEST_F(SettingsDocumentTest, UserKeyEncodesEachRunOfWhiteSpaceOnce) {
  const std::pair<const char*, const char*> cases[] = {
      {"ann", "ann"}, {"ann lee", "ann%20lee"}, {"ann \t\n lee", "ann%20lee"}, {" ann  ", "%20ann%20"}, {"", ""},
  };
  for (const auto& [login, key] : cases) EXPECT_EQ(SettingsDocument::userKey(login), key) << login;
}

TEST_F(SettingsDocumentTest, StayingLoggedInResumesTheUserAtTheNextStart) {
  document.setUser("ann lee");
  auto settings = document.settings();
  settings->favorites.push_back({1, "List 1", {7}});
  document.saveSettings(settings);
  document.setStoredSession("s-42");

  // The user's copy goes out in the same write as the top-level one.
  const auto written = stored();
  EXPECT_EQ(written["storedSession"], "s-42");
  EXPECT_EQ(written["ann%20lee"]["storedSession"], "s-42");

  SettingsDocument next{host, preferences};
  ASSERT_EQ(next.getStoredSession(), "s-42");
  EXPECT_EQ(next.setUserWithSession("s-42"), "ann%20lee");
  EXPECT_EQ(next.currentUser(), "ann%20lee");
  ASSERT_EQ(next.settings()->favorites.size(), 1u);
  EXPECT_EQ(next.settings()->favorites[0].channels, std::vector<Id>{7});
}

TEST_F(SettingsDocumentTest, UnknownSessionGivesNewEmptySettings) {
  host.stored =
      R"({"ann": {"storedSession": "s1", "pin": "1111"}, "bob": "junk", "favorites": {"storedSession": "s2"}})";
  for (const char* session : {"s2", ""}) {
    EXPECT_EQ(document.setUserWithSession(session), "") << session;
    EXPECT_FALSE(document.currentUser());
    EXPECT_FALSE(document.settings()->pin);
  }
}

TEST_F(SettingsDocumentTest, TwoUsersKeepTheirOwnEntries) {
  document.setUser("ann");
  auto ann = document.settings();
  ann->pin = "1111";
  document.saveSettings(ann);

  document.setUser("bob");
  EXPECT_FALSE(document.settings()->pin);
  auto bob = document.settings();
  bob->pin = "2222";
  document.saveSettings(bob);

  document.setUser("ann");
  EXPECT_EQ(document.settings()->pin, "1111");
  EXPECT_EQ(stored()["bob"]["pin"], "2222");
}

TEST_F(SettingsDocumentTest, ReservedLoginNamesLeaveTheDocumentsOwnMembersAlone) {
  document.setMwUrl("http://mw.test/json/api");
  document.setStoredSession("s1");
  for (const char* login : {"mwUrl", "storedSession", "favorites"}) {
    document.setUser(login);
    auto settings = document.settings();
    settings->pin = "9999";
    document.saveSettings(settings);
  }
  const auto written = stored();
  EXPECT_EQ(written["mwUrl"], "http://mw.test/json/api");
  EXPECT_EQ(written["storedSession"], "s1");
  EXPECT_FALSE(written.contains("favorites"));
}

TEST_F(SettingsDocumentTest, SettingsBeforeLoginAreSharedAndNotSaved) {
  host.stored = R"({"ann": {"pin": "1111"}})";
  auto early = document.settings();
  EXPECT_EQ(document.settings(), early);
  EXPECT_FALSE(early->pin);

  early->pin = "5555";
  document.saveSettings(early);
  EXPECT_TRUE(host.writes.empty());

  // A user without an entry gains one with the next save.
  document.setUser("carl");
  auto carl = document.settings();
  carl->remoteDevice = "stb-9";
  document.saveSettings(carl);
  EXPECT_EQ(stored()["carl"]["remoteDevice"], "stb-9");
  EXPECT_EQ(stored()["ann"]["pin"], "1111");
}

TEST_F(SettingsDocumentTest, EndingTheSessionRemovesItEverywhereAndDropsTheDocument) {
  document.setUser("ann");
  document.setStoredSession("s1");
  preferences.sessionId = "s1";
  auto held = document.settings();

  document.endSession();

  const auto written = stored();
  EXPECT_FALSE(written.contains("storedSession"));
  EXPECT_FALSE(written["ann"].contains("storedSession"));
  EXPECT_FALSE(preferences.sessionId);
  EXPECT_FALSE(held->storedSession);
  EXPECT_FALSE(document.currentUser());

  // The next need reads the host's document again.
  host.stored = R"({"mwUrl": "http://other.test/json/api"})";
  EXPECT_EQ(document.getMwUrl(), "http://other.test/json/api");
}

TEST_F(SettingsDocumentTest, NothingLoggedCarriesAPinOrSession) {
  host.stored = "{";
  document.setUser("ann");
  auto settings = document.settings();
  settings->pin = "8642";
  document.saveSettings(settings);
  document.setStoredSession("secret-session");
  document.endSession();
  for (const auto& line : logged) {
    EXPECT_EQ(line.find("8642"), std::string::npos) << line;
    EXPECT_EQ(line.find("secret-session"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace ostrel
