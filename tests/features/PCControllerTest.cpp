/*
 * Drives the parental controller through its events and pop-ups, from a refused item to the PIN
 * dialog and the action that follows. A check such as checkChannel comes first and returns true
 * when the item is blocked; askPin then asks on behalf of that last check, and enterPin answers
 * the dialog. The tests share the fixture's settings, where no PIN is stored at first, so the
 * default one opens. Time moves only through pass(), which the block after wrong PINs depends on.
 */
#include "features/parental/PCController.h"

#include <gtest/gtest.h>

#include "features/GateFixture.h"
#include "features/parental/StoredPin.h"

namespace ostrel::test {
namespace {

using Kind = ParentalItem::Kind;

class PCControllerTest : public GateFixture {
protected:
  static Record item(const nlohmann::json& value) {
    kept_.push_back(value);
    return Record(kept_.back());
  }
  // Being static, the deque outlives each test, so references into it remain good even while the
  // fixture's controllers are being destroyed.
  static inline std::deque<nlohmann::json> kept_;
};

TEST_F(PCControllerTest, ThreeWrongPinsBlockEntryForFifteenMinutes) {
  settings().blockedChannels = {12};
  ASSERT_TRUE(pc->checkChannel(item({{"id", 12}})));
  int runs = 0;
  askPin(runs);
  enterPin("1111");
  // The message key depends on the number of tries left: the plural form for 2, the singular one
  // for 1.
  EXPECT_EQ(popUp()->errorText, "invalidPinWithAttemptsMulti") << "2 left";
  EXPECT_EQ(popUp()->input, std::vector<std::string>{""}) << "the field is emptied for the next try";
  enterPin("");
  EXPECT_EQ(popUp()->errorText, "noPin") << "an empty PIN is not counted";
  enterPin("2222");
  EXPECT_EQ(popUp()->errorText, "invalidPinWithAttempts") << "1 left";
  enterPin("3333");
  EXPECT_EQ(runs, 0);
  ASSERT_EQ(popUp()->type, "") << "the dialog gave way to the blocked message";
  EXPECT_EQ(popUp()->title, "pinBlocked");
  EXPECT_EQ(popUp()->message, "pinUnlockFailedMulti");
  EXPECT_EQ(settings().pinBlockedAt, wall.seconds) << "the block is stored";

  // The message counts the minutes down and goes when the block is over.
  for (int minutesLeft = 14; minutesLeft >= 1; --minutesLeft) {
    // The block lasts 900 seconds. These 14 steps of 60 seconds use up 840, and the step after the
    // loop brings the total to 900, which closes the message without a key press.
    pass(60);
    ASSERT_TRUE(popUp());
    EXPECT_EQ(popUp()->message, minutesLeft == 1 ? "pinUnlockFailed" : "pinUnlockFailedMulti") << minutesLeft;
  }
  pass(60);
  EXPECT_FALSE(popUp());

  // While blocked even the right PIN is not asked for; afterwards it is, and it opens.
  settings().pinBlockedAt = wall.seconds - 850;
  // A block that began 850 seconds ago has 50 left, which the message shows as one minute, so the
  // singular key is expected. Passing those 50 seconds reaches exactly 900, where entry is open
  // again.
  askPin(runs);
  EXPECT_EQ(popUp()->title, "pinBlocked");
  EXPECT_EQ(popUp()->message, "pinUnlockFailed");
  pass(50);
  askPin(runs);
  enterPin(std::string(PCController::kDefaultPin));
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(popUp());
}

TEST_F(PCControllerTest, APinOpensOnlyTheItemItWasAskedFor) {
  settings().blockedChannels = {12};
  settings().blockedCategories = {12};
  int runs = 0;
  ASSERT_TRUE(pc->checkChannel(item({{"id", 12}})));
  askPin(runs);
  enterPin("4826");
  ASSERT_EQ(runs, 1);

  ASSERT_TRUE(pc->checkChannel(item({{"id", 12}})));
  askPin(runs);
  EXPECT_EQ(runs, 2) << "the channel just unlocked plays without a PIN";
  EXPECT_FALSE(popUp());

  // The category has the same number as the unlocked channel on purpose: an unlock remembered by
  // id alone would let it through.
  ASSERT_TRUE(pc->checkCategory(item({{"id", 12}})));
  askPin(runs);
  EXPECT_EQ(runs, 2) << "category 12 is another item";
  ASSERT_TRUE(popUp());
  popUp()->press("cancel");
  EXPECT_FALSE(popUp());

  ASSERT_TRUE(pc->checkChannel(item({{"id", 12}})));
  askPin(runs, /*fromXmb=*/true);
  EXPECT_TRUE(popUp()) << "a menu action always asks";
  popUp()->press("cancel");

  // The same product is checked twice with a right PIN in between, so the second dialog shows that
  // the unlock was not kept for it.
  ASSERT_TRUE(pc->checkProduct(item({{"id", 7}, {"is_adult", true}})));
  askPin(runs);
  enterPin("4826");
  ASSERT_TRUE(pc->checkProduct(item({{"id", 7}, {"is_adult", true}})));
  askPin(runs);
  EXPECT_TRUE(popUp()) << "an adult product asks every time";
}

TEST_F(PCControllerTest, ThePinOfTheRatingDialogUnlocksNothingElse) {
  settings().blockedChannels = {12};
  ASSERT_TRUE(pc->checkChannel(item({{"id", 12}})));  // refused, the user goes to the settings instead
  AppController::onEvent<PcChangeSettingsEvent>({});
  enterPin("4826");
  ASSERT_EQ(popUp()->type, "PCSettingsPopUp");
  popUp()->press("cancel");

  int runs = 0;
  // No new check is made here, so the request still concerns channel 12. It would run at once if
  // the PIN given for the settings had been credited to that earlier check.
  askPin(runs);
  EXPECT_EQ(runs, 0) << "channel 12 still asks";
  EXPECT_TRUE(popUp());
}

TEST_F(PCControllerTest, TheRatingDialogOpensOnTheStoredCeilingAndStoresTheChoice) {
  struct Case {
    std::optional<std::string> stored;
    int opening;
  };
  // Level 0 stands for no ceiling and is also where a missing or unrated value opens. The others
  // open on their place in the ladder, for example PG-13 on 3 and X on 6.
  for (const auto& c : {Case{std::nullopt, 0}, Case{"NR", 0}, Case{"Disable", 0}, Case{"PG-13", 3}, Case{"X", 6}}) {
    settings().mpaaRating = c.stored;
    AppController::onEvent<PcChangeSettingsEvent>({});
    enterPin("4826");
    ASSERT_TRUE(popUp());
    EXPECT_EQ(popUp()->ratingIndex, c.opening) << c.stored.value_or("none");
    // The tick differs from every opening level in the table, so a stored PG must come from the
    // choice and not from the level first shown.
    popUp()->ticked = 2;
    popUp()->press("ok");
    EXPECT_EQ(settings().mpaaRating, "PG");
    EXPECT_FALSE(popUp());
  }
  AppController::onEvent<PcChangeSettingsEvent>({});
  enterPin("4826");
  popUp()->ticked = 0;
  popUp()->press("ok");
  EXPECT_EQ(settings().mpaaRating, "Disable");
  // The settings object in memory could change without being saved, so the text that reached the
  // host is searched as well.
  EXPECT_NE(host.stored.find("\"mpaa_rating\":\"Disable\""), std::string::npos) << "saved";
}

TEST_F(PCControllerTest, ChangingThePinChecksTheNewOneFirst) {
  struct Case {
    std::vector<std::string> input;
    bool force;
    std::string error;
  };
  // Each input is the current PIN, the new one and its confirmation. The first four rows give the
  // right current PIN and fail on the new one; the last gives a valid new PIN and fails on the
  // current one. Its plural message means 2 tries left, so the rows before it used none up.
  const std::vector<Case> refused = {
      {{"4826", "123", "123"}, true, "pinTooShort"},
      {{"4826", "1234", "1235"}, true, "pinConfirmationDidntMatch"},
      {{"4826", "12345", "12345"}, true, ""},
      {{"4826", "1234", ""}, false, ""},  // the done key with an empty confirmation waits
      {{"0000", "1234", "1234"}, true, "invalidPinWithAttemptsMulti"},
  };
  AppController::onEvent<PcChangePinEvent>({});
  for (const auto& c : refused) {
    auto dialog = popUp();
    ASSERT_EQ(dialog->type, "ChangePin");
    // Cleared for each row, since the dialog stays open between them and an old message would hide
    // that a row expecting no text set none.
    dialog->errorText.clear();
    dialog->input = c.input;
    if (c.force) {
      dialog->press("ok");
    } else {
      dialog->pressDone();
    }
    EXPECT_EQ(dialog->errorText, c.error) << c.input[1] << "/" << c.input[2];
    EXPECT_FALSE(settings().pin);
  }
  popUp()->input = {"4826", "1234", "1234"};
  popUp()->pressDone();
  ASSERT_TRUE(settings().pin);
  EXPECT_FALSE(StoredPin::isPlain(*settings().pin)) << "the settings keep the PIN hashed";
  EXPECT_TRUE(StoredPin::matches(*settings().pin, "1234"));
  EXPECT_EQ(popUp()->type, "Message");
  EXPECT_FALSE(popUp()->done) << "the message that follows has no done key";

  // Only the new PIN opens from now on.
  EXPECT_EQ(pc->verifyPin("4826").kind, PinGuard::Verdict::Kind::Wrong);
  EXPECT_EQ(pc->verifyPin("1234").kind, PinGuard::Verdict::Kind::Accepted);
}

TEST_F(PCControllerTest, APinKeptAsTypedByOlderSettingsStillOpensAndIsThenKeptHashed) {
  settings().pin = "7391";
  EXPECT_EQ(pc->verifyPin("4826").kind, PinGuard::Verdict::Kind::Wrong);
  EXPECT_EQ(pc->verifyPin("7391").kind, PinGuard::Verdict::Kind::Accepted);
  ASSERT_TRUE(settings().pin);
  EXPECT_FALSE(StoredPin::isPlain(*settings().pin));
  // The first match replaced the typed form, so this call and the next are checked against the
  // hashed one.
  EXPECT_EQ(pc->verifyPin("7391").kind, PinGuard::Verdict::Kind::Accepted);
  EXPECT_EQ(pc->verifyPin("7390").kind, PinGuard::Verdict::Kind::Wrong);
}

TEST_F(PCControllerTest, TheDoneKeyServesThePinDialogOnlyWhileItShows) {
  settings().blockedChannels = {12};
  ASSERT_TRUE(pc->checkChannel(item({{"id", 12}})));
  int runs = 0;
  askPin(runs);
  popUp()->input = {"4826"};
  popUp()->pressDone();
  EXPECT_EQ(runs, 1);

  // Channel 12 was unlocked by the PIN above and would now play without a dialog, so another
  // channel is needed to bring one up.
  settings().blockedChannels = {13};
  ASSERT_TRUE(pc->checkChannel(item({{"id", 13}})));
  askPin(runs);
  popUp()->cancel();  // a tap outside
  // Another pop-up takes the place of the cancelled dialog and holds the right PIN in its field.
  // Neither its own done key nor the keyboard's may reach the old verification, or the action
  // would run a second time.
  AppController::onEvent<DisplayPopUpEvent>({});
  popUp()->input = {"4826"};
  popUp()->pressDone();
  AppController::keyboard().keyboardDone();
  EXPECT_EQ(runs, 1) << "the dialog that set the done key has gone";
}

TEST_F(PCControllerTest, TheHostsPinDialogReachesTheSameVerification) {
  pc->handleNativePinVerify("4826");
  pc->handleNativePinVerify("9999");
  pc->handleNativePinChange("4826", "");
  // One entry for each call in order: the right PIN closes the host's dialog, the wrong one shows
  // an error, and so does a change to an empty PIN although the current PIN is right.
  EXPECT_EQ(host.take(), (std::vector<std::string>{"dismiss pin_verify", "error Invalid PIN. Try again.",
                                                   "error Invalid PIN. Try again."}));
  EXPECT_FALSE(settings().pin) << "an empty PIN would open everything";
}

}  // namespace
}  // namespace ostrel::test
