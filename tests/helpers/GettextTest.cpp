/*
 * Builds small binary catalogues in memory and checks what Gettext makes of them: plain lookups,
 * counts, replacements, loading at first use and damaged input. Throughout, a text that cannot be
 * found comes back as its key, and many checks lean on that. The free functions work on one
 * current catalogue for the whole process, so a test that sets it has to take it back. The last
 * test compiles the shipped translations with msgfmt, which must be installed, and looks up the
 * client's keys in the result.
 */
#include "helpers/Gettext.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ostrel {
namespace {

// A minimal .mo writer: header, the two string tables, then the strings, no hash table.
std::string makeMo(const std::map<std::string, std::string>& entries) {
  std::string out;
  // Writes the word in the byte order of the machine, which is the order the magic number is
  // written in as well.
  const auto put = [&out](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  const auto count = static_cast<std::uint32_t>(entries.size());
  // The header is seven words of 4 bytes. Each table entry takes 8, a length and an offset, so the
  // seven entries below put the translations at 28 + 56 = 84 and the first string at 140.
  const std::uint32_t originals = 28;
  const std::uint32_t translations = originals + 8 * count;
  std::uint32_t next = translations + 8 * count;
  // In order: magic, revision, number of entries, the offsets of both tables, then zero for the
  // size and offset of the hash table.
  put(0x950412de), put(0), put(count), put(originals), put(translations), put(0), put(0);
  std::string strings;
  // Both passes walk the same map, so the n-th key and the n-th translation belong together. The
  // map also gives the keys in sorted order, which the format asks for.
  const auto table = [&](bool keys) {
    for (const auto& [key, value] : entries) {
      const auto& s = keys ? key : value;
      put(static_cast<std::uint32_t>(s.size()));
      // Must be written before the string is added, while the size of the collected strings is
      // still this string's start. The length written before it leaves out the closing zero byte.
      put(next + static_cast<std::uint32_t>(strings.size()));
      strings += s;
      strings += '\0';
    }
  };
  table(true);
  table(false);
  // The strings have to follow the tables directly, because their offsets were counted from the
  // start of the file on that assumption.
  return out + strings;
}

// Overwrites four bytes in place, so every other offset in the catalogue stays valid and only the
// chosen field is wrong.
void patchWord(std::string& mo, std::size_t at, std::uint32_t value) {
  mo.replace(at, 4, reinterpret_cast<const char*>(&value), 4);
}

// Keys without a Multi partner are here on purpose: listLimitReached has a number but no plural,
// and plain has neither. Sorted, listLimitReached is the third key, which the damage test relies
// on.
const std::map<std::string, std::string> kEntries = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"ok", "OK"},
    {"recording", "nnn recording"},
    {"recordingMulti", "nnn recordings"},
    {"listLimitReached", "You can have nnn lists."},
    {"greeting", "Hello sss, sss!"},
    {"plain", "No number here"},
};

TEST(GettextTest, LooksUpCountsAndReplacements) {
  Gettext catalogue;
  ASSERT_TRUE(catalogue.load(makeMo(kEntries)));
  EXPECT_EQ(catalogue.size(), kEntries.size() - 1);  // the header is no key

  struct Case {
    std::string got;
    const char* want;
  };
  // A count of exactly 1 uses the key itself; anything else, 0 and 1.5 included, looks up the key
  // with Multi added. So 20 with listLimitReached gives back listLimitReachedMulti, as that entry
  // is missing. A replacement fills every sss and goes in as it is: nnn, $1 and a backslash in it
  // have no special meaning. An empty key stays empty and does not give out the header.
  const Case cases[] = {
      {catalogue.text("ok"), "OK"},
      {catalogue.text("missing"), "missing"},
      {catalogue.text(""), ""},
      {catalogue.text("", 3), ""},
      {catalogue.text("recording", 1), "1 recording"},
      {catalogue.text("recording", 0), "0 recordings"},
      {catalogue.text("recording", 2), "2 recordings"},
      {catalogue.text("recording", 1.5), "1.5 recordings"},
      {catalogue.text("recording", 20.0), "20 recordings"},
      {catalogue.text("listLimitReached", 20), "listLimitReachedMulti"},
      {catalogue.text("listLimitReached", 1), "You can have 1 lists."},
      {catalogue.text("plain", 5), "plainMulti"},
      {catalogue.text("plain", 1), "No number here"},
      {catalogue.text("greeting", "Ann"), "Hello Ann, Ann!"},
      {catalogue.text("greeting", "nnn$1\\"), "Hello nnn$1\\, nnn$1\\!"},
      {catalogue.text("ok", "x"), "OK"},
      {catalogue.text("missingToo", "x"), "missingToo"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// The source is called neither at construction nor a second time, so creating a catalogue costs no
// read.
TEST(GettextTest, ReadsItsSourceAtTheFirstLookupOnly) {
  int reads = 0;
  Gettext catalogue([&reads]() -> std::optional<std::string> {
    ++reads;
    return makeMo(kEntries);
  });
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(catalogue.text("ok"), "OK");
  EXPECT_EQ(catalogue.text("recording", 3), "3 recordings");
  EXPECT_EQ(reads, 1);

  // A source with nothing to give is no error: lookups fall back to the keys.
  Gettext none([]() -> std::optional<std::string> { return std::nullopt; });
  EXPECT_EQ(none.text("ok"), "ok");
}

// Each case breaks one thing in a good catalogue. Loading must refuse the whole of it, with no
// entries kept from the part that could still be read.
TEST(GettextTest, ADamagedCatalogueMissesEverything) {
  const std::string good = makeMo(kEntries);
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The cuts fall in different places: 20 bytes end inside the header of 28, 40 end inside the
  // second table entry, and 10 off the end cut the last translation short.
  std::vector<Case> cases = {
      {"empty", ""},
      {"header only in part", good.substr(0, 20)},
      {"truncated strings", good.substr(0, good.size() - 10)},
      {"truncated tables", good.substr(0, 40)},
  };
  auto badMagic = good;
  patchWord(badMagic, 0, 0x12345678);
  cases.push_back({"bad magic", badMagic});
  auto badRevision = good;
  // The major revision is the upper half of this word, so the value stands for major 2, minor 0.
  patchWord(badRevision, 4, 0x00020000);
  cases.push_back({"unknown major revision", badRevision});
  auto hugeCount = good;
  // In 32 bits, 8 times this count wraps to 0xFFFFFFF8, and adding the 28 of the header gives 20,
  // which looks like a place inside the file. The bounds have to be worked out in a wider type to
  // refuse it.
  patchWord(hugeCount, 8, 0xFFFFFFFF);
  cases.push_back({"count past the end", hugeCount});
  auto tableOutside = good;
  // The word at 16 is the offset of the translations. Adding the table's 56 bytes would wrap to 40
  // in 32 bits.
  patchWord(tableOutside, 16, 0xFFFFFFF0);
  cases.push_back({"table offset past the end", tableOutside});
  auto longString = good;
  patchWord(longString, 28 + 8 * 2, 0xFFFFFFFF);  // length of the third key
  cases.push_back({"string length past the end", longString});
  auto farString = good;
  // The third key is 16 long, so offset plus length would wrap to 14 and pass a careless check.
  patchWord(farString, 28 + 8 * 2 + 4, 0xFFFFFFFE);  // offset of the third key
  cases.push_back({"string offset past the end", farString});

  for (const auto& c : cases) {
    // A new catalogue for each case, so that a size of 0 comes from this refusal and not from the
    // case before.
    Gettext catalogue;
    EXPECT_FALSE(catalogue.load(c.bytes)) << c.what;
    EXPECT_EQ(catalogue.size(), 0u) << c.what;
    EXPECT_EQ(catalogue.text("ok"), "ok") << c.what;
    EXPECT_EQ(catalogue.text("recording", 2), "recordingMulti") << c.what;
  }
}

// The first checks expect that no catalogue is current, so every test in the same process has to
// leave it that way.
TEST(GettextTest, TheFreeFunctionsReadTheCurrentCatalogue) {
  EXPECT_EQ(gettext("ok"), "ok");
  EXPECT_EQ(gettext("recording", 2), "recordingMulti");
  Gettext catalogue;
  ASSERT_TRUE(catalogue.load(makeMo(kEntries)));
  Gettext::setCurrent(&catalogue);
  EXPECT_EQ(gettext("ok"), "OK");
  EXPECT_EQ(gettext("recording", 1), "1 recording");
  EXPECT_EQ(gettext("greeting", "Bo"), "Hello Bo, Bo!");
  // The catalogue is a local object, so it must stop being the current one before the test ends
  // and destroys it.
  Gettext::setCurrent(nullptr);
  EXPECT_EQ(gettext("ok"), "ok");
}

// The shipped catalogue, compiled by msgfmt and read back through Gettext, holds every key the
// client looks up, and every counted text has its number.
TEST(GettextTest, TheEnglishCatalogueIsComplete) {
  // Found from the place of this source file, so the test does not depend on a fixed path to the
  // package.
  const auto po = std::filesystem::path(__FILE__).parent_path() / "../../package/translations/en_US.po";
  // The process id keeps test runs side by side from writing the same file.
  const auto mo = std::filesystem::temp_directory_path() / ("ostrel-en_US-test-" + std::to_string(::getpid()) + ".mo");
  const auto command = "msgfmt --check -o '" + mo.string() + "' '" + po.string() + "'";
  // Besides errors in the translations, a missing msgfmt also gives a non-zero status; the command
  // is printed to tell them apart. The test stops here, as there would be nothing to read.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(mo, std::ios::binary);
  std::stringstream bytes;
  // All bytes are copied to memory before the file is removed, so nothing stays behind even when a
  // later check fails.
  bytes << in.rdbuf();
  std::filesystem::remove(mo);
  Gettext catalogue;
  ASSERT_TRUE(catalogue.load(bytes.str()));

  const char* fixed[] = {"addNewList",
                         "areYouSure",
                         "cancel",
                         "changeChannels",
                         "changePin",
                         "channel",
                         "chooseDeviceToUnassign",
                         "configure",
                         "connectionFailed",
                         "contentUnavailable",
                         "continue",
                         "continueOnStb",
                         "delete",
                         "deviceUnassignError",
                         "endMargin",
                         "error",
                         "favoritesTooltipMsg",
                         "favoritesTooltipTitle",
                         "folder",
                         "generalError",
                         "incorrectLogin",
                         "invalidPinWithAttempts",
                         "invalidUrl",
                         "invalidUserData",
                         "keywordToShort",
                         "listCreationError",
                         "listLimitReached",
                         "listNameMatchesNamingPattern",
                         "listNameNotUnique",
                         "listNameTooLong",
                         "listNameTooShort",
                         "listNo",
                         "newDevice",
                         "no",
                         "noEntitlement",
                         "noItemsFoundMsg",
                         "noPin",
                         "nowPlaying",
                         "npvrButtonChannel",
                         "npvrButtonKeyword",
                         "npvrButtonSave",
                         "npvrCreateNewDir",
                         "npvrFolderNone",
                         "npvrMarginsChangeInfo",
                         "npvrMarginsTitle",
                         "npvrQuota",
                         "npvrQuotaExceededError",
                         "npvrRemoveDirectory",
                         "npvrRenameDirectory",
                         "npvrScheduleKeywordRecording",
                         "npvrUpdate",
                         "ok",
                         "otherError",
                         "pinBlocked",
                         "pinChanged",
                         "pinConfirmationDidntMatch",
                         "pinRequired",
                         "pinTooShort",
                         "pinUnlockFailed",
                         "play",
                         "playbackFailed",
                         "playCatchup",
                         "playOnStb",
                         "playRecording",
                         "record",
                         "recording",
                         "remoteDeviceChanged",
                         "removeList",
                         "renameList",
                         "scheduleSeries",
                         "search",
                         "sessionExpired",
                         "setFolderName",
                         "setKeyword",
                         "setMwUrlTitle",
                         "startMargin",
                         "watchChannel",
                         "yes"};
  // Holds the list to its size, so a key that is added or dropped has to be counted here as well.
  EXPECT_EQ(std::size(fixed), 78u);
  const char* chosen[] = {"npvrStopSeries",
                          "npvrStopKeyword",
                          "npvrQuotaExceeded",
                          "npvrCustomerNotExist",
                          "npvrChannelNotExist",
                          "npvrEpgNotRecordable",
                          "npvrEntitlementNotExist",
                          "npvrExternalFailedToRecord",
                          "npvrNpvrChannelNotExist",
                          "npvrScheduleDeleted",
                          "npvrEpgDoesNotExist",
                          "npvrTooLongInScheduledState",
                          "npvrChannelEntitlementExpired",
                          "npvrNpvrChannelEntitlementExpired"};
  // A missing text comes back as its key, so any difference proves that an entry exists. An entry
  // whose text equals its key would fail too.
  for (const char* key : fixed) EXPECT_NE(catalogue.text(key), key);
  for (const char* key : chosen) EXPECT_NE(catalogue.text(key), key);
  // The counts 1 and 7 reach both forms of each text. Finding the digit proves that the text has a
  // place for its number, and the last check names the case where the Multi entry is missing.
  for (const char* key : {"recording", "listLimitReached", "pinUnlockFailed", "invalidPinWithAttempts"}) {
    const std::string one = catalogue.text(key, 1);
    const std::string many = catalogue.text(key, 7);
    EXPECT_NE(one.find('1'), std::string::npos) << key;
    EXPECT_NE(many.find('7'), std::string::npos) << key;
    EXPECT_NE(many, std::string(key) + "Multi");
  }
}

}  // namespace
}  // namespace ostrel
